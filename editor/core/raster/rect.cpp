/*
 * Lists the pixels of a box, filled or as an outline, whole or cut to a clip box. Both functions
 * sort the corners first, so the direction of a drag does not change the list. The clipped one
 * narrows its loop ranges up front and does not test each pixel.
 */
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
    // A box one row high would otherwise list that row twice; the right != left test below does
    // the same for a single column.
    if (bottom != top) out.push_back({x, bottom});
  }
  // The rows already hold the corners, so the columns run strictly between them: a 3 × 3 outline
  // has 6 + 2 = 8 points.
  for (int y = top + 1; y < bottom; ++y) {
    out.push_back({left, y});
    if (right != left) out.push_back({right, y});
  }
  return out;
}

PixelPoints rectPointsIn(int x0, int y0, int x1, int y1, bool filled, const ClipBox& clip) {
  const std::int64_t left = std::min(x0, x1), right = std::max(x0, x1);
  const std::int64_t top = std::min(y0, y1), bottom = std::max(y0, y1);
  const std::int64_t l = std::max(left, clip.left), r = std::min(right, clip.right);
  const std::int64_t t = std::max(top, clip.top), b = std::min(bottom, clip.bottom);
  PixelPoints out;
  auto put = [&](std::int64_t x, std::int64_t y) {
    // Narrowing loses nothing, as the points passed in lie between the int corners.
    out.push_back({static_cast<int>(x), static_cast<int>(y)});
  };
  if (filled) {
    for (std::int64_t y = t; y <= b; ++y)
      for (std::int64_t x = l; x <= r; ++x) put(x, y);
    return out;
  }
  // An edge counts only if its own row is inside the clip. Using the clamped t and b here would
  // draw a false edge along the clip's border.
  const bool topIn = top >= clip.top && top <= clip.bottom;
  const bool bottomIn = bottom != top && bottom >= clip.top && bottom <= clip.bottom;
  for (std::int64_t x = l; x <= r; ++x) {
    if (topIn) put(x, top);
    if (bottomIn) put(x, bottom);
  }
  const bool leftIn = left >= clip.left && left <= clip.right;
  const bool rightIn = right != left && right >= clip.left && right <= clip.right;
  for (std::int64_t y = std::max(top + 1, clip.top); y <= std::min(bottom - 1, clip.bottom); ++y) {
    if (leftIn) put(left, y);
    if (rightIn) put(right, y);
  }
  return out;
}

}  // namespace zek
