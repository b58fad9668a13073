#include "core/raster/rect.hpp"

#include <algorithm>

namespace zek {

PixelPoints rectPoints(int x0, int y0, int x1, int y1, bool filled) {
  int left = std::min(x0, x1), right = std::max(x0, x1);
  int top = std::min(y0, y1), bottom = std::max(y0, y1);
  PixelPoints out;
  if (filled) {
    out.reserve(static_cast<size_t>(right - left + 1) * static_cast<size_t>(bottom - top + 1));
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) out.push_back({x, y});
    return out;
  }
  for (int x = left; x <= right; ++x) {
    out.push_back({x, top});
    if (bottom != top) out.push_back({x, bottom});
  }
  for (int y = top + 1; y < bottom; ++y) {
    out.push_back({left, y});
    if (right != left) out.push_back({right, y});
  }
  return out;
}

}  // namespace zek
