#pragma once
// The mesh overlay's geometry without widgets: each edge as a curve (a straight edge has its
// handles on its ends), where a press on an edge falls, and the hover previews of deleting the
// grid line through an edge or splitting the band across it. Document pixels throughout.
#include <vector>

#include "controller/transform/transforms.hpp"

namespace zek {

struct CubicCurve {
  Point a, h1, h2, b;
  friend bool operator==(const CubicCurve&, const CubicCurve&) = default;
};

// Bézier mode only when both handle lists are there.
bool bezierMode(const MeshData& mesh);
// Edges of type 'h' ((rows + 1) · cols) or 'v' (rows · (cols + 1)).
int meshEdgeCount(const MeshData& mesh, char type);
CubicCurve meshEdgeCurve(const MeshData& mesh, char type, int index);
// The parameter under p: the projection on a straight edge, the best of 33 samples on a curve.
double meshEdgeParam(const MeshData& mesh, char type, int index, Point p);
// The distance from p to the curve (through 33 samples).
double curveDistance(const CubicCurve& curve, Point p);

// The inner grid line through the edge as curves; none for a border line.
std::vector<CubicCurve> meshDeletePreview(const MeshData& mesh, char type, int index);
// The ghost of the line a split at t makes: in Bézier mode the split's new edges, else the
// polyline through the points at t along every edge of the band.
std::vector<CubicCurve> meshSplitPreview(const MeshData& mesh, char type, int index, double t);

}  // namespace zek
