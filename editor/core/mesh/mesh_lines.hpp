#pragma once
// Adding and removing grid lines of a plain mesh deformer. Pure functions: inputs are never
// changed and every result holds fresh copies. How many lines a mesh may have and where to
// split are the callers' rules.
#include <optional>
#include <vector>

#include "core/model/point_math.hpp"
#include "core/warp/warp.hpp"

namespace zek {

// "x" acts on columns (vertical lines, xs), "y" on rows (horizontal lines, ys).
enum class MeshAxis { X, Y };

// The undeformed cols × rows mesh over a width × height canvas: src on the even lines, dst a
// copy of src.
MeshGrid identityMeshState(int width, int height, int cols, int rows);

struct MeshLines {
  std::vector<double> xs, ys;
  std::vector<Point> dst;  // row by row
};

// A new line at `at`, strictly inside an interval and at least 1 px from both its ends; the
// new points lie on the straight lines between their neighbours, so the picture is unchanged.
std::optional<MeshLines> splitMeshLine(const std::vector<double>& xs, const std::vector<double>& ys,
                                       const std::vector<Point>& points, MeshAxis axis, double at);
// The inner line `index` with its column or row of points dropped; the outer lines stay.
std::optional<MeshLines> removeMeshLine(const std::vector<double>& xs,
                                        const std::vector<double>& ys,
                                        const std::vector<Point>& points, MeshAxis axis, int index);

}  // namespace zek
