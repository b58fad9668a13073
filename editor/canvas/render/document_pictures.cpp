#include "canvas/render/document_pictures.hpp"

#include <algorithm>

#include "canvas/geometry/canvas_colors.hpp"

namespace zek {

namespace {

QImage convert(const Bytes& rgba, int width, int height) {
  const QImage straight(rgba.data(), width, height, width * 4, QImage::Format_RGBA8888);
  return straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage tinted(const Bytes& rgba, int width, int height, const std::string& tint) {
  const CanvasRgba c = splitColorText(tint);
  const std::uint32_t a = static_cast<std::uint32_t>(c.a);
  const auto pre = [a](int v) { return (static_cast<std::uint32_t>(v) * a + 127) / 255; };
  const std::uint32_t pixel = (a << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) row[x] = src[x * 4 + 3] ? pixel : 0;
  }
  return image;
}

}  // namespace

const QImage* DocumentPictures::find(const CompositePtr& pixels, int width, int height,
                                     const std::string& tint) {
  if (!pixels || width <= 0 || height <= 0 ||
      pixels->size() != static_cast<std::size_t>(width) * height * 4)
    return nullptr;
  for (Entry& e : entries_) {
    if (e.source == pixels && e.tint == tint && e.image.width() == width &&
        e.image.height() == height) {
      e.used = true;
      return &e.image;
    }
  }
  return nullptr;
}

const QImage* DocumentPictures::picture(const CompositePtr& pixels, int width, int height) {
  if (const QImage* found = find(pixels, width, height, {})) return found;
  if (!pixels || pixels->size() != static_cast<std::size_t>(width) * height * 4 || width <= 0)
    return nullptr;
  entries_.push_back({pixels, {}, convert(*pixels, width, height)});
  return &entries_.back().image;
}

const QImage* DocumentPictures::silhouette(const CompositePtr& pixels, int width, int height,
                                           const std::string& tint) {
  if (const QImage* found = find(pixels, width, height, tint)) return found;
  if (!pixels || pixels->size() != static_cast<std::size_t>(width) * height * 4 || width <= 0)
    return nullptr;
  entries_.push_back({pixels, tint, tinted(*pixels, width, height, tint)});
  return &entries_.back().image;
}

void DocumentPictures::prune() {
  std::erase_if(entries_, [](const Entry& e) { return !e.used; });
  for (Entry& e : entries_) e.used = false;
}

}  // namespace zek
