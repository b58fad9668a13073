#include <algorithm>
#include <cmath>

#include "core/tween/tween_motion.hpp"
#include "core/util/rounding.hpp"

namespace zek {

double applyEasing(double t, std::string_view easing) {
  if (easing == "easeIn") return t * t;
  if (easing == "easeOut") return 1 - (1 - t) * (1 - t);
  if (easing == "easeInOut") return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  return t;
}

SampledPath sampleTweenPath(const TweenPath& path) {
  SampledPath out;
  const auto& p = path.points;
  const int n = static_cast<int>(p.size());
  if (n == 0) return out;
  const int segments = path.closed ? n : n - 1;
  const auto at = [&](int i) {
    if (path.closed) return p[static_cast<std::size_t>(((i % n) + n) % n)];
    return p[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
  };
  for (int i = 0; i < segments; ++i) {
    if (!path.smooth) {
      out.pts.push_back(p[static_cast<std::size_t>(i)]);
      continue;
    }
    const Point a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    const auto curve = [](double a, double b, double c, double d, double s) {
      return 0.5 * (2 * b + (c - a) * s + (2 * a - 5 * b + 4 * c - d) * s * s +
                    (3 * b - 3 * c + d - a) * s * s * s);
    };
    for (int j = 0; j < 32; ++j) {
      const double s = j / 32.0;
      out.pts.push_back({curve(a.x, b.x, c.x, d.x, s), curve(a.y, b.y, c.y, d.y, s)});
    }
  }
  out.pts.push_back(path.closed ? p.front() : p.back());
  out.cum.reserve(out.pts.size());
  out.cum.push_back(0);
  for (std::size_t i = 1; i < out.pts.size(); ++i) {
    const double step =
        std::hypot(out.pts[i].x - out.pts[i - 1].x, out.pts[i].y - out.pts[i - 1].y);
    out.cum.push_back(out.cum.back() + step);
  }
  out.total = out.cum.back();
  return out;
}

Point pathPointAt(const SampledPath& path, double t) {
  if (path.pts.empty()) return {};
  if (path.total == 0 || path.pts.size() == 1) return path.pts.front();
  const double target = std::clamp(t, 0.0, 1.0) * path.total;
  std::size_t lo = 0, hi = path.pts.size() - 1;
  while (lo + 1 < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (path.cum[mid] <= target) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const double span = path.cum[hi] - path.cum[lo];
  const double f = span == 0 ? 0 : (target - path.cum[lo]) / span;
  const Point a = path.pts[lo], b = path.pts[hi];
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

PixelShift pathOffsetAt(const SampledPath& path, double t) {
  if (path.pts.empty()) return {};
  const Point p = pathPointAt(path, t), first = path.pts.front();
  return {static_cast<int>(roundHalfUp(p.x) - roundHalfUp(first.x)),
          static_cast<int>(roundHalfUp(p.y) - roundHalfUp(first.y))};
}

double pathFrameFraction(int k, int u, bool closed, std::string_view easing) {
  return applyEasing(static_cast<double>(k) / (closed ? u + 1 : u), easing);
}

}  // namespace zek
