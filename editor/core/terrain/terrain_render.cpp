/*
 * Draws a terrain layer by filling each painted cell with four quarters taken from the base block.
 * The painted neighbours give a mask, and the mask picks the source of each quarter. Rendering the
 * whole canvas and reading a single pixel share the same source lookup, mask and quarter choice,
 * so a change to one path must be matched in the other. That lookup does the validation up front,
 * which the unchecked indexing afterwards depends on.
 */
#include <algorithm>

#include "core/terrain/terrain.hpp"

namespace zek {

namespace {

// What a terrain layer draws from in one frame, when it can draw at all.
struct TerrainSource {
  // These pointers borrow from the layer and the document's cels, so the struct must not outlive
  // them or survive an edit to them.
  const TerrainSettings* settings;
  const Bytes* cells;
  const Bytes* base;  // the base layer's cel, canvas size
  GridSize grid;
};

std::optional<TerrainSource> terrainSource(const Document& doc, const Layer& layer,
                                           const std::string& frameId) {
  // Passing this check means the tile is even and at least 4 and the base block lies on the
  // canvas, so halving the tile is exact and source quarters stay in range.
  if (!layer.terrain || terrainError(doc, layer)) return std::nullopt;
  const Cel* cel = getCel(doc, layer.id, frameId);
  const Cel* base = getCel(doc, layer.terrain->baseLayerId, frameId);
  if (!cel || !cel->pixels || !base || !base->pixels) return std::nullopt;
  const GridSize grid = terrainGrid(doc, layer.terrain->tile);
  const auto cellCount = static_cast<std::size_t>(grid.cols) * static_cast<std::size_t>(grid.rows);
  const auto canvas = static_cast<std::size_t>(doc.width) * static_cast<std::size_t>(doc.height);
  // The terrain cel has one byte per cell while the base has one per pixel; a mismatch in either
  // means nothing is drawn.
  if (cel->pixels->size() != cellCount || base->pixels->size() != canvas) return std::nullopt;
  return TerrainSource{&*layer.terrain, cel->pixels.get(), base->pixels.get(), grid};
}

}  // namespace

int neighbourMask(const Bytes& cells, int cols, int rows, int x, int y,
                  std::optional<TileMode> tile) {
  int mask = 0;
  for (const BlobBit& b : blobBits) {
    const std::int64_t i = wrapIndex(x + b.dx, y + b.dy, cols, rows, tile);
    // A negative index marks a neighbour that does not count, so it is tested before the cast to
    // an unsigned type.
    if (i >= 0 && static_cast<std::size_t>(i) < cells.size() && cells[i] != 0) mask |= b.bit;
  }
  return mask;
}

PixelPos64 quadrantSource(const TerrainSettings& s, int mask, Quadrant q) {
  const BlobXY tileXY = quadrantTile(q, quadrantCase(mask, q));
  const BlobXY off = quadrantOffsets[static_cast<std::size_t>(q)];
  const std::int64_t t = s.tile;
  // With t = 8 and the base at (0, 0), tile (1, 2) and quarter offset (1, 0) give (8 + 4, 16 + 0)
  // = (12, 16).
  return {s.baseX + tileXY.x * t + off.x * (t / 2), s.baseY + tileXY.y * t + off.y * (t / 2)};
}

Bytes renderTerrainLayer(const Document& doc, const Layer& layer, const std::string& frameId) {
  const auto w = static_cast<std::int64_t>(std::max(doc.width, 0));
  const auto h = static_cast<std::int64_t>(std::max(doc.height, 0));
  Bytes out(static_cast<std::size_t>(w * h), 0);
  const auto src = terrainSource(doc, layer, frameId);
  if (!src) return out;
  const std::int64_t t = src->settings->tile, half = t / 2;
  const auto mode = tileModeOf(doc.tile);
  const Bytes& base = *src->base;
  for (int cy = 0; cy < src->grid.rows; ++cy) {
    for (int cx = 0; cx < src->grid.cols; ++cx) {
      if ((*src->cells)[static_cast<std::size_t>(cy) * src->grid.cols + cx] == 0) continue;
      // The mask is computed once per cell; each quarter then reads the part of it that concerns
      // its own corner.
      const int mask = neighbourMask(*src->cells, src->grid.cols, src->grid.rows, cx, cy, mode);
      for (Quadrant q : quadrantOrder) {
        const PixelPos64 from = quadrantSource(*src->settings, mask, q);
        const BlobXY off = quadrantOffsets[static_cast<std::size_t>(q)];
        const std::int64_t dx = cx * t + off.x * half, dy = cy * t + off.y * half;
        // Cells may hang over the right and bottom edges because the grid rounds up. At w = 19 and
        // t = 8, the left quarter of column 2 starts at 16 and copies min(4, 3) = 3 pixels.
        const std::int64_t bw = std::min(half, w - dx), bh = std::min(half, h - dy);
        for (std::int64_t r = 0; r < bh; ++r) {
          const std::int64_t s = (from.y + r) * w + from.x, d = (dy + r) * w + dx;
          std::copy_n(base.begin() + s, bw, out.begin() + d);
        }
      }
    }
  }
  return out;
}

int terrainPixelAt(const Document& doc, const Layer& layer, const std::string& frameId, int x,
                   int y) {
  if (x < 0 || y < 0 || x >= doc.width || y >= doc.height) return 0;
  const auto src = terrainSource(doc, layer, frameId);
  if (!src) return 0;
  const std::int64_t t = src->settings->tile, half = t / 2;
  const std::int64_t cx = x / t, cy = y / t;
  if ((*src->cells)[cy * src->grid.cols + cx] == 0) return 0;
  const int mask = neighbourMask(*src->cells, src->grid.cols, src->grid.rows, static_cast<int>(cx),
                                 static_cast<int>(cy), tileModeOf(doc.tile));
  const std::int64_t lx = x - cx * t, ly = y - cy * t;
  // For t = 8, pixel (13, 2) lies in cell (1, 0) at local (5, 2): the top right quarter, at (1, 2)
  // inside it.
  const Quadrant q = lx < half ? (ly < half ? Quadrant::TL : Quadrant::BL)
                               : (ly < half ? Quadrant::TR : Quadrant::BR);
  const PixelPos64 from = quadrantSource(*src->settings, mask, q);
  const std::int64_t sx = from.x + lx % half, sy = from.y + ly % half;
  if (sx < 0 || sy < 0 || sx >= doc.width || sy >= doc.height) return 0;
  return (*src->base)[sy * doc.width + sx];
}

std::size_t paintedCellCount(const Bytes* cells) {
  if (!cells) return 0;
  return static_cast<std::size_t>(
      std::count_if(cells->begin(), cells->end(), [](std::uint8_t c) { return c != 0; }));
}

}  // namespace zek
