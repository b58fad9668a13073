/*
 * Projects a pixel onto the axis between two points and turns the clamped position into a stop
 * index, by plain rounding or against a per-pixel dither threshold.
 */
#include "core/raster/gradient.hpp"

#include <algorithm>
#include <cmath>

#include "core/raster/dither.hpp"

namespace zek {

int gradientStep(int x, int y, PixelPoint from, PixelPoint to, int n, bool bands) {
  if (n <= 0) return 0;
  // In doubles: endpoints anywhere in the int range must not overflow.
  const double vx = static_cast<double>(to.x) - from.x;
  const double vy = static_cast<double>(to.y) - from.y;
  const double len2 = vx * vx + vy * vy;
  double t =
      len2 > 0
          ? ((static_cast<double>(x) - from.x) * vx + (static_cast<double>(y) - from.y) * vy) / len2
          : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  // Stop i is centred at (i + 0.5) / n. With n = 4 and t = 0.5, u is 1.5: bands take step 2,
  // dither takes 1 or 2 depending on the pixel.
  double u = t * n - 0.5;
  double k = std::floor(u);
  double f = u - k;
  double limit = bands ? 0.5 : bayerThreshold(x, y);
  bool upper = bands ? f >= limit : f > limit;
  int step = static_cast<int>(k) + (upper ? 1 : 0);
  // At t = 0, k is -1, and at t = 1 rounding up gives n; both ends need the clamp.
  return std::clamp(step, 0, n - 1);
}

}  // namespace zek
