/*
 * Stamps a brush footprint along the lines joining a stroke's points and merges the overlaps into
 * one list of cells. A hash map from position to list index keeps the first-stamped order while
 * later colours overwrite earlier ones. The unbounded form returns every position; the canvas form
 * skips stamping points that cannot reach the canvas, then folds or drops the cells.
 */
#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "core/raster/brush.hpp"
#include "core/raster/line.hpp"
#include "core/raster/line_clip.hpp"

namespace zek {

std::vector<BrushCell> strokeCells(const PixelPoints& points, const BrushSpec& spec) {
  std::vector<BrushCell> out;
  if (points.empty()) return out;
  const Footprint footprint = brushCells(spec);
  std::unordered_map<std::int64_t, size_t> slots;
  auto stamp = [&](int px, int py) {
    for (const BrushCell& cell : footprint) {
      int x = px + cell.x, y = py + cell.y;
      // The row fills the upper 32 bits and the column, taken as unsigned, the lower, so each
      // position has its own key, negative ones included.
      auto key = static_cast<std::int64_t>(y) * 0x100000000LL + static_cast<std::uint32_t>(x);
      auto [it, added] = slots.try_emplace(key, out.size());
      if (added) {
        out.push_back({x, y, cell.color});
      } else if (cell.color) {
        // The cell keeps its place in the list and only its colour changes. A cell without colour
        // leaves the stored one alone.
        out[it->second].color = cell.color;
      }
    }
  };
  stamp(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) {
    // A segment starts on the pixel where the previous one ended, which is already stamped, so its
    // first pixel is skipped. A repeated point therefore adds nothing.
    bool first = true;
    walkBresenham(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, [&](int x, int y) {
      if (!first) stamp(x, y);
      first = false;
    });
  }
  return out;
}

}  // namespace zek

namespace zek {
namespace {

struct PairHash {
  std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& p) const {
    // The multiplication is done in unsigned arithmetic, so it wraps rather than overflowing, for
    // negative coordinates too.
    return std::hash<std::int64_t>()(p.first * 0x9E3779B97F4A7C15ULL ^ p.second);
  }
};

}  // namespace

std::vector<BrushCell> strokeCellsOn(const PixelPoints& points, const BrushSpec& spec,
                                     const StrokeCanvas& canvas) {
  std::vector<BrushCell> out;
  if (points.empty() || canvas.width <= 0 || canvas.height <= 0) return out;
  const Footprint footprint = brushCells(spec);
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const BrushCell& cell : footprint) {
    minX = std::min(minX, cell.x), maxX = std::max(maxX, cell.x);
    minY = std::min(minY, cell.y), maxY = std::max(maxY, cell.y);
  }
  // Stamping points whose footprint can touch the canvas.
  ClipBox reach = canvasClip(canvas.width, canvas.height, canvas.wrapX, canvas.wrapY);
  // The offsets are subtracted crosswise: with cells at -2 to 1, the left limit moves out by 1 and
  // the right by 2, the farthest points that still touch the canvas.
  if (!canvas.wrapX) reach.left -= maxX, reach.right -= minX;
  if (!canvas.wrapY) reach.top -= maxY, reach.bottom -= minY;

  struct Stamped {
    std::int64_t x, y;
    std::optional<std::string> color;
  };
  std::vector<Stamped> stamped;
  // Positions are merged before folding, so on a wrapping axis 10 wide, columns 0 and 10 stay
  // separate entries and both come out as column 0, in stamped order.
  std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::size_t, PairHash> slots;
  auto stamp = [&](std::int64_t px, std::int64_t py) {
    for (const BrushCell& cell : footprint) {
      const std::int64_t x = px + cell.x, y = py + cell.y;
      auto [it, added] = slots.try_emplace({x, y}, stamped.size());
      if (added) {
        stamped.push_back({x, y, cell.color});
      } else if (cell.color) {
        stamped[it->second].color = cell.color;
      }
    }
  };
  // The first point belongs to no earlier segment and is stamped here, but only within reach; the
  // walk below skips step 0 of each segment.
  if (reach.contains(points[0].x, points[0].y)) stamp(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) {
    visitBresenhamIn(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, reach,
                     [&](std::int64_t x, std::int64_t y, std::int64_t step) {
                       if (step > 0) stamp(x, y);
                     });
  }
  auto fold = [](std::int64_t v, int size, bool wraps) -> std::optional<int> {
    if (v >= 0 && v < size) return static_cast<int>(v);
    if (!wraps) return std::nullopt;
    // The remainder keeps the sign of v, hence the added size: on a width of 10, -3 becomes 7 and
    // 23 becomes 3.
    return static_cast<int>(((v % size) + size) % size);
  };
  out.reserve(stamped.size());
  for (Stamped& s : stamped) {
    auto x = fold(s.x, canvas.width, canvas.wrapX), y = fold(s.y, canvas.height, canvas.wrapY);
    // Both axes must land, so a cell off a bounded axis is dropped even if the other axis wraps.
    if (x && y) out.push_back({*x, *y, std::move(s.color)});
  }
  return out;
}

}  // namespace zek
