/*
 * Computes integer pixel sizes, each limited to min and max. The two fitting functions take the
 * smaller axis ratio, so the tighter axis decides, and round down through clampFloor.
 */
#include "core/view/zoom.hpp"

#include <algorithm>
#include <cmath>

namespace zek {
namespace {

// floor(ratio) clamped, without overflowing int on huge ratios.
int clampFloor(double ratio, int min, int max) {
  double f = std::floor(ratio);
  if (!(f >= min)) return min;  // NaN too
  if (f >= max) return max;
  return static_cast<int>(f);
}

}  // namespace

int clampZoom(int value, int min, int max) {
  return std::max(min, std::min(max, value));
}

int stepZoom(int current, int direction, int min, int max) {
  // Wider than int, so doubling past a large `current` cannot overflow. From 5 the steps lead to 8
  // or 4; from 8 down, the strict test gives 4.
  long long v = 1;
  if (direction == 1) {
    while (v <= current) v *= 2;
  } else {
    while (v * 2 < current) v *= 2;
  }
  return static_cast<int>(std::max<long long>(min, std::min<long long>(max, v)));
}

int fitZoom(double viewW, double viewH, double width, double height, int min, int max) {
  if (viewW <= 0 || viewH <= 0 || width <= 0 || height <= 0) return min;
  return clampFloor(std::min(viewW / width, viewH / height), min, max);
}

ZoomTarget zoomToRect(double viewW, double viewH, double x0, double y0, double x1, double y1,
                      int min, int max) {
  // The floor of 0.5 keeps an empty rectangle from dividing by zero, and abs lets the corners come
  // in either order.
  double spanX = std::max(std::abs(x1 - x0), 0.5);
  double spanY = std::max(std::abs(y1 - y0), 0.5);
  return {clampFloor(std::min(viewW / spanX, viewH / spanY), min, max), (x0 + x1) / 2,
          (y0 + y1) / 2};
}

}  // namespace zek
