#include "shell/app/tab_floats.hpp"

#include <algorithm>

#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "formats/image/image_codec.hpp"
#include "shell/underlay/reference_pictures.hpp"

namespace zek {

namespace {

double clampInto(double v, double hi) {
  return std::clamp(v, 0.0, std::max(0.0, hi));
}

std::optional<FloatWindow> fromFile(FileFloat entry) {
  FloatWindow f;
  f.kind = entry.kind == FileFloat::Kind::Image ? FloatWindow::Kind::Image : FloatWindow::Kind::Doc;
  if (f.kind == FloatWindow::Kind::Image) {
    auto picture = decodeBase64Png(entry.png);
    if (!picture) return std::nullopt;
    f.source = std::make_shared<const RgbaImage>(downscalePicture(std::move(*picture)));
    f.png = std::move(entry.png);
  }
  f.x = entry.x, f.y = entry.y, f.zoom = entry.zoom;
  f.pinned = entry.pinned;
  f.orientation = {entry.rot, entry.flipH, entry.flipV};
  f.frameIdx = static_cast<int>(std::clamp<std::int64_t>(entry.frameIdx, 0, INT32_MAX));
  f.variantId = std::move(entry.variantId);
  f.tiled = entry.tiled;
  f.name = std::move(entry.name);
  f.smooth = entry.smooth;
  f.placed = entry.placed;
  return f;
}

FileFloat toFile(const FloatWindow& f) {
  FileFloat entry;
  entry.kind = f.kind == FloatWindow::Kind::Image ? FileFloat::Kind::Image : FileFloat::Kind::Doc;
  entry.x = f.x, entry.y = f.y, entry.zoom = f.zoom;
  entry.pinned = f.pinned;
  entry.rot = f.orientation.rot;
  entry.flipH = f.orientation.flipH, entry.flipV = f.orientation.flipV;
  entry.frameIdx = f.frameIdx;
  entry.variantId = f.variantId;
  entry.tiled = f.tiled;
  entry.name = f.name;
  entry.smooth = f.smooth;
  entry.placed = f.placed;
  if (f.kind == FloatWindow::Kind::Image) {
    if (!f.png.empty())
      entry.png = f.png;
    else if (f.source)
      if (auto png = encodePng(*f.source); png.ok()) entry.png = bytesToBase64(*png);
  }
  return entry;
}

}  // namespace

std::size_t restoreTabFloats(FloatWindowStore& store, const std::string& tabId, const Json& file,
                             std::optional<StageSize> stage) {
  const double width = stage ? stage->width : kUnknownStageExtent;
  const double height = stage ? stage->height : kUnknownStageExtent;
  std::vector<FloatWindow> kept;
  for (FileFloat entry : readFloats(file)) {
    auto f = fromFile(std::move(entry));
    if (!f) continue;
    f->x = clampInto(f->x, width - 48);
    f->y = clampInto(f->y, height - 24);
    kept.push_back(std::move(*f));
  }
  const std::size_t count = kept.size();
  store.restoreFloats(tabId, std::move(kept));
  return count;
}

std::optional<Json> savedTabFloats(const FloatWindowStore& store, const std::string& tabId) {
  std::vector<FileFloat> entries;
  for (const FloatWindow& f : store.floats())
    if (f.tabId == tabId) entries.push_back(toFile(f));
  if (entries.empty()) return std::nullopt;
  return writeFloats(entries);
}

}  // namespace zek
