#include <algorithm>
#include <cmath>

#include "core/warp/shift.hpp"
#include "core/warp/warp.hpp"

namespace zek {

namespace {

constexpr double kDegenerate = 1e-12;
constexpr double kInsideTolerance = 1e-7;

// [lo, hi] of a bounding box clamped to 0 … size − 1; empty when lo > hi.
std::pair<int, int> span(double lo, double hi, int size) {
  const double a = std::max(0.0, std::floor(lo)), b = std::min(size - 1.0, std::ceil(hi));
  if (!(a <= b)) return {1, 0};
  return {static_cast<int>(a), static_cast<int>(b)};
}

}  // namespace

std::uint64_t plannedTriangleWork(int outW, int outH, const Triangle& dst) {
  const Point &p0 = dst[0], &p1 = dst[1], &p2 = dst[2];
  const auto [x0, x1] = span(std::min({p0.x, p1.x, p2.x}), std::max({p0.x, p1.x, p2.x}), outW);
  const auto [y0, y1] = span(std::min({p0.y, p1.y, p2.y}), std::max({p0.y, p1.y, p2.y}), outH);
  const double den = (p1.y - p2.y) * (p0.x - p2.x) + (p2.x - p1.x) * (p0.y - p2.y);
  if (std::abs(den) < kDegenerate || x0 > x1 || y0 > y1) return 1;
  return 1 + std::uint64_t(x1 - x0 + 1) * std::uint64_t(y1 - y0 + 1);
}

void rasterizeTriangle(Bytes& out, int outW, int outH, const Bytes& source, int w, int h,
                       Supersampler& image, const Triangle& src, const Triangle& dst) {
  const Point &p0 = dst[0], &p1 = dst[1], &p2 = dst[2];
  const auto [x0, x1] = span(std::min({p0.x, p1.x, p2.x}), std::max({p0.x, p1.x, p2.x}), outW);
  const auto [y0, y1] = span(std::min({p0.y, p1.y, p2.y}), std::max({p0.y, p1.y, p2.y}), outH);
  const double den = (p1.y - p2.y) * (p0.x - p2.x) + (p2.x - p1.x) * (p0.y - p2.y);
  if (std::abs(den) < kDegenerate || x0 > x1 || y0 > y1) return;
  const auto shift = commonShift(src.data(), dst.data(), 3);
  for (int y = y0; y <= y1; ++y) {
    const double cy = y + 0.5;
    for (int x = x0; x <= x1; ++x) {
      const double cx = x + 0.5;
      const double l0 = ((p1.y - p2.y) * (cx - p2.x) + (p2.x - p1.x) * (cy - p2.y)) / den;
      const double l1 = ((p2.y - p0.y) * (cx - p2.x) + (p0.x - p2.x) * (cy - p2.y)) / den;
      const double l2 = 1 - l0 - l1;
      if (l0 < -kInsideTolerance || l1 < -kInsideTolerance || l2 < -kInsideTolerance) continue;
      std::uint8_t v = 0;
      if (shift) {
        const std::int64_t sx = static_cast<std::int64_t>(x) - shift->dx;
        const std::int64_t sy = static_cast<std::int64_t>(y) - shift->dy;
        if (sx >= 0 && sy >= 0 && sx < w && sy < h) v = source[sy * w + sx];
      } else {
        v = image.at(l0 * src[0].x + l1 * src[1].x + l2 * src[2].x,
                     l0 * src[0].y + l1 * src[1].y + l2 * src[2].y);
      }
      if (v) out[static_cast<std::size_t>(y) * outW + x] = v;
    }
  }
}

}  // namespace zek
