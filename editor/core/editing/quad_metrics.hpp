#pragma once
// The free transform's quad as numbers: its position, size and angle, numeric entry of those,
// and its scale against the quad the transform started from. Corners run clockwise from the
// top-left, in document pixels.
#include <array>
#include <optional>

#include "core/model/geometry.hpp"

namespace zek {

using Quad = std::array<Point, 4>;

// Lengths, areas and determinants below this are treated as zero.
inline constexpr double kTiny = 1e-9;

struct QuadMetrics {
  double x = 0, y = 0;  // corner 0
  double w = 0;         // mean length of the top and bottom edges
  double h = 0;         // mean length of the left and right edges
  double angle = 0;     // degrees of the edge from corner 0 to corner 1, −180 … 180
};

QuadMetrics quadMetrics(const Quad& q);
bool isParallelogram(const Quad& q, double tolerance = 1e-4);

// v = a·e1 + b·e2, or none for a degenerate basis.
struct BasisCoords {
  double a = 0, b = 0;
};
std::optional<BasisCoords> solveInBasis(Point e1, Point e2, Point v);
// Scales every point about the anchor along the (possibly skewed) directions e1 and e2.
Quad scaleInBasis(const Quad& points, Point anchor, Point e1, Point e2, double s1, double s2);

// The fields typed into the transform panel; absent ones stay as they are.
struct TransformEntry {
  std::optional<double> x, y, w, h, angle;
};
struct TransformEntryOptions {
  Point pivot;
  bool lockRatio = false;
};
Quad applyTransformEntry(const Quad& q, const TransformEntry& entry,
                         const TransformEntryOptions& options);

struct QuadScale {
  double w = 100, h = 100;  // percent
  double angle = 0;
};
QuadScale quadScalePercent(const Quad& current, const Quad& start);

}  // namespace zek
