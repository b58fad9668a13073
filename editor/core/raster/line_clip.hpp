#pragma once
// Rasterised lines restricted to a box: only the points that fall inside are visited, in the
// line's own order, so the work follows the box and not the line's length. Coordinates are
// 64-bit, so endpoints anywhere in the int range are safe.
#include <cstdint>
#include <functional>
#include <limits>

#include "core/raster/line_pattern.hpp"

namespace zek {

// Inclusive bounds per axis; an axis without bounds keeps every value.
struct ClipBox {
  static constexpr std::int64_t kOpen = std::numeric_limits<std::int64_t>::max() / 4;
  std::int64_t left = -kOpen, top = -kOpen, right = kOpen, bottom = kOpen;
  bool contains(std::int64_t x, std::int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// The canvas on its bounded axes, widened by `reach` on every side; a wrapping axis stays open.
ClipBox canvasClip(int width, int height, bool wrapX, bool wrapY, int reach = 0);

using LineVisit = std::function<void(std::int64_t x, std::int64_t y, std::int64_t step)>;

// The points of bresenhamLine(x0, y0, x1, y1) inside the box, each with its step number from
// the start (0 at (x0, y0)).
void visitBresenhamIn(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                      const ClipBox& box, const LineVisit& visit);

// The points of patternLine(x0, y0, x1, y1, pattern) inside the box.
void visitPatternLineIn(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                        const LinePattern& pattern, const ClipBox& box, const LineVisit& visit);

}  // namespace zek
