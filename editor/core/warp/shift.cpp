#include "core/warp/shift.hpp"

#include <cmath>

namespace zek {

namespace {
constexpr double kShiftTolerance = 1e-9;
constexpr double kLargestShift = 1e9;
}  // namespace

std::optional<IntShift> commonShift(const Point* src, const Point* dst, std::size_t n) {
  if (n == 0) return std::nullopt;
  const double dx = dst[0].x - src[0].x, dy = dst[0].y - src[0].y;
  for (std::size_t i = 1; i < n; ++i) {
    if (!(std::abs(dst[i].x - src[i].x - dx) <= kShiftTolerance) ||
        !(std::abs(dst[i].y - src[i].y - dy) <= kShiftTolerance)) {
      return std::nullopt;
    }
  }
  const double rx = std::round(dx), ry = std::round(dy);
  if (!(std::abs(dx - rx) <= kShiftTolerance) || !(std::abs(dy - ry) <= kShiftTolerance)) {
    return std::nullopt;
  }
  if (std::abs(rx) > kLargestShift || std::abs(ry) > kLargestShift) return std::nullopt;
  return IntShift{static_cast<int>(rx), static_cast<int>(ry)};
}

Bytes shiftPixels(const Bytes& px, int w, int h, IntShift s) {
  Bytes out(px.size(), 0);
  for (int y = 0; y < h; ++y) {
    const std::int64_t sy = static_cast<std::int64_t>(y) - s.dy;
    if (sy < 0 || sy >= h) continue;
    for (int x = 0; x < w; ++x) {
      const std::int64_t sx = static_cast<std::int64_t>(x) - s.dx;
      if (sx >= 0 && sx < w) out[static_cast<std::size_t>(y) * w + x] = px[sy * w + sx];
    }
  }
  return out;
}

}  // namespace zek
