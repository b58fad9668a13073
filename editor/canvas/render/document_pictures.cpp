/*
 * Keeps a list of converted pictures, each found again by its source pointer, tint and size, and
 * hands out pointers into that list. A drawing pass asks for what it needs through `picture` and
 * `silhouette`, which mark their entries as used; `prune` then removes the unmarked entries and
 * clears the marks for the next pass. Composites are converted piece by piece as areas are needed,
 * silhouettes whole and once. A returned pointer lasts until its entry is pruned, but a
 * composite's buffer can be refilled from another composite in a later pass.
 */
#include "canvas/render/document_pictures.hpp"

#include <algorithm>
#include <cstring>

#include "canvas/geometry/canvas_colors.hpp"

namespace zek {

// The rectangle must lie inside both pictures, as nothing is clipped here. The source is wrapped,
// not copied, and the full row length as stride lets Qt read just a part: in a composite 100 wide,
// a rectangle at (10, 5) starts at byte (5 · 100 + 10) · 4 = 2040.
void convertRgbaRect(const Bytes& rgba, int width, const QRect& rect, QImage& to) {
  const std::uint8_t* first =
      rgba.data() + (static_cast<std::size_t>(rect.y()) * width + rect.x()) * 4;
  const QImage part = QImage(first, rect.width(), rect.height(), width * 4, QImage::Format_RGBA8888)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto bytes = static_cast<std::size_t>(rect.width()) * 4;
  for (int y = 0; y < rect.height(); ++y)
    std::memcpy(to.scanLine(rect.y() + y) + static_cast<std::size_t>(rect.x()) * 4,
                part.constScanLine(y), bytes);
}

namespace {

QImage tinted(const Bytes& rgba, int width, int height, const std::string& tint) {
  const CanvasRgba c = splitColorText(tint);
  const std::uint32_t a = static_cast<std::uint32_t>(c.a);
  // Premultiplies a channel, rounded to the nearest value: 200 at alpha 128 gives (25600 + 127) /
  // 255 = 100.
  const auto pre = [a](int v) { return (static_cast<std::uint32_t>(v) * a + 127) / 255; };
  const std::uint32_t pixel = (a << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    // The source alpha only decides between tint and nothing, so a pixel with alpha 1 becomes as
    // strong as one with 255.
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

const QImage* DocumentPictures::picture(const CompositePtr& pixels, int width, int height,
                                        const QRect& needed) {
  if (!pixels || pixels->size() != static_cast<std::size_t>(width) * height * 4 || width <= 0)
    return nullptr;
  Entry* entry = nullptr;
  for (Entry& e : entries_)
    if (e.source == pixels && e.tint.empty() && e.image.width() == width &&
        e.image.height() == height)
      entry = &e;
  if (!entry) {
    // A composite not drawn in this pass yet (the one this one replaces) lends its buffer.
    for (Entry& e : entries_)
      if (!e.used && e.tint.empty() && e.image.width() == width && e.image.height() == height)
        entry = &e;
    if (!entry)
      entry = &entries_.emplace_back(
          Entry{{}, {}, QImage(width, height, QImage::Format_ARGB32_Premultiplied)});
    entry->source = pixels;
    // The buffer still holds the former composite's pixels. Were the region kept, they would count
    // as converted and be shown for the new one.
    entry->converted = QRegion();
  }
  entry->used = true;
  // Cutting `needed` to the picture keeps convertRgbaRect within its bounds. If rows 0 to 99 are
  // done and 50 to 149 are needed, only 100 to 149 are converted.
  const QRegion missing = QRegion(needed & QRect(0, 0, width, height)) - entry->converted;
  for (const QRect& r : missing) convertRgbaRect(*pixels, width, r, entry->image);
  entry->converted += missing;
  return &entry->image;
}

const QImage* DocumentPictures::silhouette(const CompositePtr& pixels, int width, int height,
                                           const std::string& tint) {
  if (const QImage* found = find(pixels, width, height, tint)) return found;
  // `find` returns null both for a picture it lacks and for a wrong length, so the length is
  // checked again before converting.
  if (!pixels || pixels->size() != static_cast<std::size_t>(width) * height * 4 || width <= 0)
    return nullptr;
  entries_.push_back({pixels, tint, tinted(*pixels, width, height, tint)});
  return &entries_.back().image;
}

// Silhouettes keep their source and mark. Clearing the mark of the others lets `picture` borrow
// their buffers at once, but a `prune` before that removes them.
void DocumentPictures::letGo() {
  for (Entry& e : entries_) {
    if (!e.tint.empty()) continue;
    e.source.reset();
    e.converted = QRegion();
    e.used = false;
  }
}

void DocumentPictures::prune() {
  // Erasing must come before the marks are cleared, or every entry would go. The list leaves the
  // addresses of the remaining entries unchanged.
  std::erase_if(entries_, [](const Entry& e) { return !e.used; });
  for (Entry& e : entries_) e.used = false;
}

}  // namespace zek
