#pragma once
// Points as vectors.
#include <cmath>
#include <optional>

#include "core/model/geometry.hpp"

namespace zek {
inline Point vecSub(Point a, Point b) {
  return {a.x - b.x, a.y - b.y};
}
inline Point vecAdd(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}
inline Point vecScale(Point a, double s) {
  return {a.x * s, a.y * s};
}
inline double vecDot(Point a, Point b) {
  return a.x * b.x + a.y * b.y;
}
inline Point vecMid(Point a, Point b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
// a + (b − a) · f.
inline Point lerpPoint(Point a, Point b, double f) {
  return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}
// The unit vector, or none for a vector shorter than 1e−9.
inline std::optional<Point> vecNormalize(Point a) {
  const double length = std::hypot(a.x, a.y);
  if (length < 1e-9) return std::nullopt;
  return Point{a.x / length, a.y / length};
}

}  // namespace zek
