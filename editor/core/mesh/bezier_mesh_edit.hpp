#pragma once
// Splitting and merging the lines of a Bézier mesh so that the deformed picture does not jump:
// a split follows the old curves exactly, and merging the new line gives the old outer handles
// back. Pure functions: inputs are never changed and every result holds fresh copies.
#include <optional>
#include <vector>

#include "core/mesh/mesh_lines.hpp"
#include "core/model/deformer_params.hpp"

namespace zek {

struct CubicSplit {
  HandlePair left, right;  // P0 → mid and mid → P3
  Point mid;
};
// De Casteljau's construction at f.
CubicSplit splitCubic(Point p0, Point p1, Point p2, Point p3, double f);

// The handles of the new edge m0 → m1 across a cell, where m0 was split from a0 → a1 and m1
// from b0 → b1, and edge0, edge1 are the cell's edges on either side of the new one.
HandlePair crossEdgeHandles(Point a0, Point a1, Point b0, Point b1, const HandlePair& edge0,
                            const HandlePair& edge1, Point m0, Point m1, double f);

struct BezierSplitParts {
  std::vector<Point> mids;         // the new anchors in order
  std::vector<HandlePair> edges;   // the new edges across the cell, in order
  std::vector<CubicSplit> splits;  // the halves of every split edge
};
// What splitting column (axis x) or row (axis y) `cell` at f makes; none for a mesh whose lists
// do not fit its size or a cell outside it.
std::optional<BezierSplitParts> bezierSplitParts(const BezierMesh& mesh, MeshAxis axis, int cell,
                                                 double f);

// The mesh with a new line at fraction f of column or row `cell`; none when the line would
// come closer than 1 px to either neighbour. The split axis's lines are attached to the result.
std::optional<BezierMesh> splitBezierMesh(const BezierMesh& mesh, int width, int height,
                                          MeshAxis axis, int cell, double f);
// The mesh without inner line `index`, each pair of edges over it merged into one.
std::optional<BezierMesh> removeBezierMeshLine(const BezierMesh& mesh, int width, int height,
                                               MeshAxis axis, int index);

}  // namespace zek
