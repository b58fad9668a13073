/*
 * Collects the points that walkBresenham visits into a list.
 */
#include "core/raster/line.hpp"

#include <algorithm>
#include <cstdlib>

namespace zek {

PixelPoints bresenhamLine(int x0, int y0, int x1, int y1) {
  PixelPoints out;
  // One point per step along the longer axis, plus the start.
  out.reserve(static_cast<size_t>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1);
  walkBresenham(x0, y0, x1, y1, [&](int x, int y) { out.push_back({x, y}); });
  return out;
}

}  // namespace zek
