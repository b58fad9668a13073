/*
 * Picks the starting zoom of a floating window from the longer side of its content, then limits
 * it.
 */
#include "core/view/float_zoom.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"

namespace zek {

int defaultDocFloatZoom(int width, int height) {
  const int side = std::max(width, height);
  const double zoom = side > 0 ? std::floor(128.0 / side) : kMaxDocFloatZoom;
  return static_cast<int>(std::clamp(zoom, kMinDocFloatZoom, kMaxDocFloatZoom));
}

double defaultImageFloatZoom(int width, int height) {
  const double side = std::max({1, width, height});
  // The cap is 1, so small pictures start unenlarged; a 640-pixel side gives 0.5.
  return std::clamp(roundHalfUp(320.0 / side * 100) / 100, kMinImageFloatZoom, 1.0);
}

}  // namespace zek
