#include "shell/dialogs/document_dialog_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "shell/dialogs/field_numbers.hpp"

namespace zek {

CanvasSizeAnswer canvasSizeAnswer(std::string_view width, std::string_view height,
                                  PixelSize current) {
  const auto w = parseFieldNumber(width);
  const auto h = parseFieldNumber(height);
  if (!w || !h) return {};
  const auto side = [](double v) {
    return static_cast<int>(
        std::clamp(std::round(v), double(kMinCanvasSide), double(kMaxCanvasSide)));
  };
  const PixelSize size{side(*w), side(*h)};
  if (size == current) return {CanvasSizeAnswer::Kind::Close, size};
  return {CanvasSizeAnswer::Kind::Apply, size};
}

BaseSizeField readBaseSize(std::string_view text) {
  const std::string digits = keepDigits(text);
  if (digits.empty()) return {};
  const auto number = parseFieldNumber(digits);
  if (!number) return {false, std::nullopt};
  const double rounded = std::round(*number);
  if (rounded < kMinBaseSize || rounded > kMaxBaseSize) return {false, std::nullopt};
  return {true, static_cast<int>(rounded)};
}

Document autotileTemplateDocument(int tile) {
  Document doc = newDocument(2 * tile, 3 * tile);
  doc.meta.baseSize = tile;
  doc.slices.push_back(Slice{"slice-1", "autotile", 0, 0, 2 * tile, 3 * tile, false});
  return doc;
}

// A slice, and so the block taken from it, may lie anywhere an int reaches and be as large:
// its sizes and far sides are worked out in 64 bits.
TerrainBlock defaultTerrainBlock(const std::vector<Slice>& slices) {
  for (const Slice& slice : slices) {
    const std::int64_t w = slice.w, h = slice.h;
    if (w * 3 != h * 2 || w % 2 != 0 || (w / 2) % 2 != 0) continue;
    return {slice.w / 2, slice.x, slice.y};
  }
  return {};
}

bool terrainBlockFits(const TerrainBlock& block, PixelSize canvas) {
  const std::int64_t x = block.x, y = block.y, tile = block.tile;
  return x >= 0 && y >= 0 && x + 2 * tile <= canvas.width && y + 3 * tile <= canvas.height;
}

bool terrainCanvasSmall(const TerrainBlock& block, PixelSize canvas) {
  if (!terrainBlockFits(block, canvas) || block.tile <= 0) return false;
  const auto cells = [&](int side) { return (side + block.tile - 1) / block.tile; };
  return cells(canvas.width) * cells(canvas.height) - 6 < 4;
}

int terrainCanvasFieldValue(std::string_view text, int tile) {
  const std::string digits = keepDigits(text);
  if (digits.empty()) return std::min(kMaxCanvasSide, tile * 8);
  const auto number = parseFieldNumber(digits);
  return number ? static_cast<int>(std::min(*number, 1e6)) : 0;
}

std::optional<PixelSize> terrainCanvasRequest(const TerrainBlock& block, PixelSize canvas,
                                              std::string_view widthText,
                                              std::string_view heightText) {
  if (!terrainCanvasSmall(block, canvas)) return std::nullopt;
  const PixelSize typed{terrainCanvasFieldValue(widthText, block.tile),
                        terrainCanvasFieldValue(heightText, block.tile)};
  if (typed == canvas) return std::nullopt;
  return PixelSize{std::min(kMaxCanvasSide, std::max(2 * block.tile, typed.width)),
                   std::min(kMaxCanvasSide, std::max(3 * block.tile, typed.height))};
}

int terrainPositionValue(std::string_view text) {
  const auto number = parseFieldNumber(keepDigits(text, true));
  return number ? static_cast<int>(std::clamp(std::round(*number), -1e6, 1e6)) : 0;
}

bool hasBasePixels(const Document& doc, const EntityId& layerId, const EntityId& frameId,
                   const TerrainBlock& block) {
  const Cel* cel = getCel(doc, layerId, frameId);
  if (!cel || !cel->pixels) return false;
  const auto end = [](int from, int tile, int times, int side) {
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{from} + times * std::int64_t{tile}, 0, side));
  };
  const int x0 = std::max(0, block.x), x1 = end(block.x, block.tile, 2, doc.width);
  const int y0 = std::max(0, block.y), y1 = end(block.y, block.tile, 3, doc.height);
  const Bytes& pixels = *cel->pixels;
  if (pixels.size() < static_cast<std::size_t>(doc.width) * doc.height) return false;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (pixels[static_cast<std::size_t>(y) * doc.width + x] != 0) return true;
  return false;
}

}  // namespace zek
