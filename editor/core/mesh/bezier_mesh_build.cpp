/*
 * Builds Bézier meshes from anchors by laying a straight cubic along each side of each cell.
 * Anchors and both edge lists are stored row by row, the layout that the mesh editing code indexes
 * into.
 */
#include "core/mesh/bezier_mesh_build.hpp"

#include "core/warp/warp.hpp"

namespace zek {
namespace {

// Handles at the thirds make the cubic run at even speed: from x 0 to x 9 they sit at 3 and 6.
HandlePair straightEdge(Point a, Point b) {
  return {{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3},
          {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3}};
}

}  // namespace

BezierMesh bezierMeshFromAnchors(int cols, int rows, const std::vector<Point>& anchors,
                                 const std::optional<std::vector<double>>& xs,
                                 const std::optional<std::vector<double>>& ys) {
  BezierMesh mesh;
  mesh.cols = cols;
  mesh.rows = rows;
  mesh.anchors = anchors;
  // Anchors run cols + 1 to a row; one beyond the end of the list reads as a default point.
  const auto at = [&](int c, int r) {
    const std::size_t i = static_cast<std::size_t>(r) * (cols + 1) + c;
    return i < anchors.size() ? anchors[i] : Point{};
  };
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < cols; ++c) mesh.hEdges.push_back(straightEdge(at(c, r), at(c + 1, r)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c <= cols; ++c) mesh.vEdges.push_back(straightEdge(at(c, r), at(c, r + 1)));
  mesh.xs = xs;
  mesh.ys = ys;
  return mesh;
}

BezierMesh identityBezierMesh(const std::vector<double>& xs, const std::vector<double>& ys) {
  // Lines bound the cells, so 4 lines make 3 columns.
  const int cols = static_cast<int>(xs.size()) - 1, rows = static_cast<int>(ys.size()) - 1;
  return bezierMeshFromAnchors(cols, rows, gridPoints(xs, ys));
}

}  // namespace zek
