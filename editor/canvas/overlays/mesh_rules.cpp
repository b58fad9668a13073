/*
 * Turns an edge's type and index into curves, distances and previews, without keeping any state.
 * meshEdgeCurve is the base: it finds the two anchors from the index and adds the stored handles,
 * or places handles on the ends of a straight edge. Hit testing, painting and the delete preview
 * build on its curves, while the split preview works on the whole band of edges that the new line
 * crosses. Indices are not checked, so callers stay below meshEdgeCount.
 */
#include "canvas/overlays/mesh_rules.hpp"

#include <cmath>
#include <limits>

#include "canvas/overlays/frame_rules.hpp"
#include "core/mesh/bezier_mesh_edit.hpp"

namespace zek {

namespace {

Point lerp(Point a, Point b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
// The shape is straight but the parameter is not even along it: cubicAt at t = 0.25 gives 0.156 of
// the length. That is why straight meshes use straightEdgeParam and lerp for positions.
CubicCurve straight(Point a, Point b) {
  return {a, a, b, b};
}

Point cubicAt(const CubicCurve& c, double t) {
  const double u = 1 - t;
  return {u * u * u * c.a.x + 3 * u * u * t * c.h1.x + 3 * u * t * t * c.h2.x + t * t * t * c.b.x,
          u * u * u * c.a.y + 3 * u * u * t * c.h1.y + 3 * u * t * t * c.h2.y + t * t * t * c.b.y};
}

double segmentDistance(Point a, Point b, Point p) {
  const Point q = lerp(a, b, straightEdgeParam(a, b, p));
  return std::hypot(p.x - q.x, p.y - q.y);
}

// Anchors are stored row by row with cols + 1 in each: with 3 columns, c = 1 and r = 2 is anchor
// 9.
Point anchor(const MeshData& m, int c, int r) {
  return m.anchors[static_cast<std::size_t>(r * (m.cols + 1) + c)];
}

}  // namespace

bool bezierMode(const MeshData& mesh) {
  return mesh.hEdges && mesh.vEdges;
}

int meshEdgeCount(const MeshData& m, char type) {
  return type == 'h' ? (m.rows + 1) * m.cols : m.rows * (m.cols + 1);
}

// A row holds cols 'h' edges but cols + 1 'v' edges, hence the two divisors. With 3 columns, 'h' 5
// is column 2, row 1 and joins anchors 6 and 7; 'v' 5 is column 1, row 1 and joins anchors 5 and
// 9.
CubicCurve meshEdgeCurve(const MeshData& m, char type, int index) {
  const int c = type == 'h' ? index % m.cols : index % (m.cols + 1);
  const int r = type == 'h' ? index / m.cols : index / (m.cols + 1);
  const Point a = anchor(m, c, r);
  const Point b = type == 'h' ? anchor(m, c + 1, r) : anchor(m, c, r + 1);
  if (!bezierMode(m)) return straight(a, b);
  const HandlePair& h = (type == 'h' ? *m.hEdges : *m.vEdges)[static_cast<std::size_t>(index)];
  return {a, h.h1, h.h2, b};
}

double meshEdgeParam(const MeshData& m, char type, int index, Point p) {
  const CubicCurve e = meshEdgeCurve(m, type, index);
  return bezierMode(m) ? cubicEdgeParam(e.a, e.h1, e.h2, e.b, p) : straightEdgeParam(e.a, e.b, p);
}

double curveDistance(const CubicCurve& curve, Point p) {
  double best = std::numeric_limits<double>::infinity();
  Point last = curve.a;
  for (int s = 1; s <= 32; ++s) {
    const Point next = cubicAt(curve, s / 32.0);
    // Measures to the chord between samples, not to the samples, so a point midway between two is
    // not judged too far off.
    best = std::min(best, segmentDistance(last, next, p));
    last = next;
  }
  return best;
}

std::vector<CubicCurve> meshDeletePreview(const MeshData& m, char type, int index) {
  std::vector<CubicCurve> line;
  if (type == 'v') {
    const int c = index % (m.cols + 1);
    if (c <= 0 || c >= m.cols) return line;
    for (int r = 0; r < m.rows; ++r) line.push_back(meshEdgeCurve(m, 'v', r * (m.cols + 1) + c));
  } else {
    const int r = index / m.cols;
    if (r <= 0 || r >= m.rows) return line;
    for (int c = 0; c < m.cols; ++c) line.push_back(meshEdgeCurve(m, 'h', r * m.cols + c));
  }
  return line;
}

std::vector<CubicCurve> meshSplitPreview(const MeshData& m, char type, int index, double t) {
  std::vector<CubicCurve> ghost;
  if (bezierMode(m)) {
    const BezierMesh mesh{m.cols,    m.rows,       m.anchors,   *m.hEdges,
                          *m.vEdges, std::nullopt, std::nullopt};
    // An 'h' edge is cut along X, so its column decides the band; a 'v' edge is cut along Y, in
    // its row.
    const auto parts = type == 'h' ? bezierSplitParts(mesh, MeshAxis::X, index % m.cols, t)
                                   : bezierSplitParts(mesh, MeshAxis::Y, index / (m.cols + 1), t);
    if (!parts) return ghost;
    // Each new edge joins two neighbouring mids. Writing i + 1 < size avoids the unsigned wrap of
    // size - 1 on an empty list.
    for (std::size_t i = 0; i + 1 < parts->mids.size() && i < parts->edges.size(); ++i)
      ghost.push_back({parts->mids[i], parts->edges[i].h1, parts->edges[i].h2, parts->mids[i + 1]});
    return ghost;
  }
  std::vector<Point> points;
  if (type == 'h') {
    const int c = index % m.cols;
    // One point on each of the rows + 1 edges of the column, which gives rows segments below.
    for (int r = 0; r <= m.rows; ++r)
      points.push_back(lerp(anchor(m, c, r), anchor(m, c + 1, r), t));
  } else {
    const int r = index / (m.cols + 1);
    for (int c = 0; c <= m.cols; ++c)
      points.push_back(lerp(anchor(m, c, r), anchor(m, c, r + 1), t));
  }
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    ghost.push_back(straight(points[i], points[i + 1]));
  return ghost;
}

}  // namespace zek
