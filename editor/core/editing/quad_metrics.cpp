/*
 * Measures a quad and rebuilds it from typed numbers. solveInBasis writes a vector in two edge
 * directions, scaleInBasis multiplies those coordinates and maps them back, and
 * applyTransformEntry derives its factors and angle from what quadMetrics reads. The functions are
 * pure and return new values.
 */
#include "core/editing/quad_metrics.hpp"

#include <cmath>
#include <numbers>

#include "core/model/point_math.hpp"

namespace zek {
namespace {

double length(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}
double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}
double sideMean(const Quad& q, int a0, int a1, int b0, int b1) {
  return (length(q[a0], q[a1]) + length(q[b0], q[b1])) / 2;
}

}  // namespace

QuadMetrics quadMetrics(const Quad& q) {
  // The height averages side lengths, so for a skewed quad it is more than the perpendicular
  // distance between top and bottom.
  return {q[0].x, q[0].y, sideMean(q, 0, 1, 3, 2), sideMean(q, 0, 3, 1, 2),
          degrees(std::atan2(q[1].y - q[0].y, q[1].x - q[0].x))};
}

bool isParallelogram(const Quad& q, double tolerance) {
  // In a parallelogram the diagonals share a midpoint, so corners 0 + 2 equal corners 1 + 3.
  return std::abs(q[0].x + q[2].x - q[1].x - q[3].x) < tolerance &&
         std::abs(q[0].y + q[2].y - q[1].y - q[3].y) < tolerance;
}

std::optional<BasisCoords> solveInBasis(Point e1, Point e2, Point v) {
  const double det = e1.x * e2.y - e1.y * e2.x;
  if (std::abs(det) < kTiny) return std::nullopt;
  // Cramer's rule: for e1 (2,0), e2 (0,4) and v (2,2), det is 8 and the result is a = 1, b = 0.5.
  return BasisCoords{(v.x * e2.y - v.y * e2.x) / det, (e1.x * v.y - e1.y * v.x) / det};
}

Quad scaleInBasis(const Quad& points, Point anchor, Point e1, Point e2, double s1, double s2) {
  Quad out = points;
  for (auto& p : out) {
    const auto c = solveInBasis(e1, e2, vecSub(p, anchor));
    if (!c) continue;
    p = {anchor.x + s1 * c->a * e1.x + s2 * c->b * e2.x,
         anchor.y + s1 * c->a * e1.y + s2 * c->b * e2.y};
  }
  return out;
}

Quad applyTransformEntry(const Quad& q, const TransformEntry& entry,
                         const TransformEntryOptions& options) {
  // Measured once: moving changes neither size nor angle, and positive scaling along the top edge
  // keeps its direction, so m.angle still holds at the rotation below.
  const QuadMetrics m = quadMetrics(q);
  Quad r = q;
  if (entry.x || entry.y) {
    const double dx = entry.x.value_or(m.x) - m.x, dy = entry.y.value_or(m.y) - m.y;
    for (auto& p : r) p = {p.x + dx, p.y + dy};
  }
  if ((entry.w || entry.h) && m.w > kTiny && m.h > kTiny) {
    double s1 = entry.w ? *entry.w / m.w : 1;
    double s2 = entry.h ? *entry.h / m.h : 1;
    // The lock acts only when one size is typed: width 100 to 200 doubles the height too, while
    // two typed sizes each keep their own factor.
    if (options.lockRatio && entry.w && !entry.h) s2 = s1;
    if (options.lockRatio && entry.h && !entry.w) s1 = s2;
    r = scaleInBasis(r, r[0], vecSub(r[1], r[0]), vecSub(r[3], r[0]), s1, s2);
  }
  if (entry.angle) {
    // The typed angle is absolute, so only the difference is turned: 90 typed at 30 turns by 60.
    const double theta = (*entry.angle - m.angle) * std::numbers::pi / 180;
    const double c = std::cos(theta), s = std::sin(theta);
    const Point pivot = options.pivot;
    for (auto& p : r) {
      const double dx = p.x - pivot.x, dy = p.y - pivot.y;
      p = {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
    }
  }
  return r;
}

QuadScale quadScalePercent(const Quad& current, const Quad& start) {
  auto percent = [](double now, double before) {
    // A start side of almost no length reads as 100 % rather than dividing by zero.
    return before < kTiny ? 100 : now / before * 100;
  };
  return {percent(sideMean(current, 0, 1, 3, 2), sideMean(start, 0, 1, 3, 2)),
          percent(sideMean(current, 0, 3, 1, 2), sideMean(start, 0, 3, 1, 2)),
          quadMetrics(current).angle};
}

}  // namespace zek
