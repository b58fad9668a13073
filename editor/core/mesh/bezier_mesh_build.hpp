#pragma once
// Building Bézier meshes whose edges are straight.
#include <optional>
#include <vector>

#include "core/model/deformer_params.hpp"

namespace zek {

// Anchors copied; every edge straight with h1 at one third and h2 at two thirds of the way
// from its first anchor to its second. xs and ys are attached only when given.
BezierMesh bezierMeshFromAnchors(int cols, int rows, const std::vector<Point>& anchors,
                                 const std::optional<std::vector<double>>& xs = std::nullopt,
                                 const std::optional<std::vector<double>>& ys = std::nullopt);

// The undeformed mesh over the grid lines (no lines attached).
BezierMesh identityBezierMesh(const std::vector<double>& xs, const std::vector<double>& ys);

}  // namespace zek
