/*
 * Inserts and removes lines in a Bézier mesh held as row-by-row lists of anchors, horizontal edges
 * and vertical edges. A split first computes the new anchors, halved edges and cross edges in
 * bezierSplitParts, then weaves them into copies of the lists. A removal goes the other way,
 * rebuilding one edge from two with mergedEdge. Both check the list sizes through gridOf before
 * indexing, and both derive the split fraction from the grid lines, which must therefore stay in
 * step with the edges.
 */
#include "core/mesh/bezier_mesh_edit.hpp"

#include "core/model/point_math.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

// Positions in the mesh's lists.
struct Grid {
  std::size_t cols, rows;
  // Anchors take the column first, while both edge lookups take the row first. In a mesh of 2
  // columns and 1 row, anchor(1, 1) is 4, hEdge(1, 1) is 3 and vEdge(0, 2) is 2.
  std::size_t anchor(std::size_t c, std::size_t r) const { return r * (cols + 1) + c; }
  std::size_t hEdge(std::size_t r, std::size_t c) const { return r * cols + c; }
  std::size_t vEdge(std::size_t r, std::size_t c) const { return r * (cols + 1) + c; }
};

// A mesh has one more line of anchors than cells each way, so 2 by 1 cells need 6 anchors, 4
// horizontal edges and 3 vertical ones. The lookups in Grid check nothing themselves and rely on
// this test.
std::optional<Grid> gridOf(const BezierMesh& m) {
  if (m.cols < 1 || m.rows < 1) return std::nullopt;
  const Grid g{static_cast<std::size_t>(m.cols), static_cast<std::size_t>(m.rows)};
  if (m.anchors.size() != (g.cols + 1) * (g.rows + 1) || m.hEdges.size() != g.cols * (g.rows + 1) ||
      m.vEdges.size() != (g.cols + 1) * g.rows)
    return std::nullopt;
  return g;
}

// Falls back to evenly spaced lines over the picture size when the mesh carries none for the axis.
// Lines that do not number one more than the cells give no result.
std::optional<std::vector<double>> linesOf(const BezierMesh& m, int width, int height,
                                           MeshAxis axis) {
  const bool x = axis == MeshAxis::X;
  const auto& given = x ? m.xs : m.ys;
  const int n = x ? m.cols : m.rows;
  std::vector<double> lines = given ? *given : evenLines(x ? width : height, n);
  if (lines.size() != static_cast<std::size_t>(n) + 1) return std::nullopt;
  return lines;
}

// Undoes splitCubic for the outer handles. The split left h1 at fraction f of the way from a to
// the old handle, so dividing by f stretches it back: with a at 0, h1 at 1 and f 0.25, the old
// handle was at 4. The far end does the same with 1 - f, so f must lie strictly between 0 and 1.
HandlePair mergedEdge(Point a, const HandlePair& left, const HandlePair& right, Point b, double f) {
  return {vecAdd(a, vecScale(vecSub(left.h1, a), 1 / f)),
          vecAdd(b, vecScale(vecSub(right.h2, b), 1 / (1 - f)))};
}

template <class T>
void insertAt(std::vector<T>& list, std::size_t at, const T& value) {
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), value);
}

}  // namespace

// For points 0, 3, 6, 9 at one third, the first round gives 1, 4, 7, the second 2, 5, and the last
// the midpoint 3. The left half takes handles 1, 2 and the right half 5, 7.
CubicSplit splitCubic(Point p0, Point p1, Point p2, Point p3, double f) {
  const Point a = lerpPoint(p0, p1, f), b = lerpPoint(p1, p2, f), c = lerpPoint(p2, p3, f);
  const Point d = lerpPoint(a, b, f), e = lerpPoint(b, c, f);
  return {{a, d}, {e, c}, lerpPoint(d, e, f)};
}

HandlePair crossEdgeHandles(Point a0, Point a1, Point b0, Point b1, const HandlePair& edge0,
                            const HandlePair& edge1, Point m0, Point m1, double f) {
  // d0 and d1 measure how far each new anchor bulges off the straight line between its edge's
  // ends. The handles blend those of the two neighbouring edges, then take on the bulge weighted
  // by nearness: if d0 is 3 and d1 is 0, h1 shifts by 2 and h2 by 1.
  const Point d0 = vecSub(m0, lerpPoint(a0, a1, f)), d1 = vecSub(m1, lerpPoint(b0, b1, f));
  return {vecAdd(lerpPoint(edge0.h1, edge1.h1, f), vecScale(vecAdd(vecScale(d0, 2), d1), 1.0 / 3)),
          vecAdd(lerpPoint(edge0.h2, edge1.h2, f), vecScale(vecAdd(d0, vecScale(d1, 2)), 1.0 / 3))};
}

std::optional<BezierSplitParts> bezierSplitParts(const BezierMesh& m, MeshAxis axis, int cell,
                                                 double f) {
  const auto g = gridOf(m);
  const bool x = axis == MeshAxis::X;
  if (!g || cell < 0 || cell >= (x ? m.cols : m.rows)) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(cell);
  // Along the split: x walks the row lines r, y the column lines c.
  const std::size_t n = x ? g->rows : g->cols;
  // from and to give the anchors on the near and far side of the split cell at cross line i, so
  // the loops below serve both axes.
  const auto from = [&](std::size_t i) { return x ? g->anchor(k, i) : g->anchor(i, k); };
  const auto to = [&](std::size_t i) { return x ? g->anchor(k + 1, i) : g->anchor(i, k + 1); };
  BezierSplitParts out;
  // One more line than cells crosses the split, hence the inclusive bound. This loop must finish
  // first, because each cross edge below needs the new anchors at both its ends.
  for (std::size_t i = 0; i <= n; ++i) {
    const HandlePair& e = x ? m.hEdges[g->hEdge(i, k)] : m.vEdges[g->vEdge(k, i)];
    out.splits.push_back(splitCubic(m.anchors[from(i)], e.h1, e.h2, m.anchors[to(i)], f));
    out.mids.push_back(out.splits.back().mid);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const HandlePair& e0 = x ? m.vEdges[g->vEdge(i, k)] : m.hEdges[g->hEdge(k, i)];
    const HandlePair& e1 = x ? m.vEdges[g->vEdge(i, k + 1)] : m.hEdges[g->hEdge(k + 1, i)];
    out.edges.push_back(crossEdgeHandles(m.anchors[from(i)], m.anchors[to(i)],
                                         m.anchors[from(i + 1)], m.anchors[to(i + 1)], e0, e1,
                                         out.mids[i], out.mids[i + 1], f));
  }
  return out;
}

std::optional<BezierMesh> splitBezierMesh(const BezierMesh& m, int width, int height, MeshAxis axis,
                                          int cell, double f) {
  auto lines = linesOf(m, width, height, axis);
  auto parts = bezierSplitParts(m, axis, cell, f);
  if (!lines || !parts) return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(cell);
  const double p = (*lines)[k] + f * ((*lines)[k + 1] - (*lines)[k]);
  if (!(p - (*lines)[k] >= 1 && (*lines)[k + 1] - p >= 1)) return std::nullopt;
  insertAt(*lines, k + 1, p);
  // The parts exist, so the size check has already passed for this mesh.
  const Grid g = *gridOf(m);
  BezierMesh out;
  out.cols = m.cols;
  out.rows = m.rows;
  // A new column touches every row, so the lists are rebuilt row by row, with the new items
  // slipped in after old column k.
  if (axis == MeshAxis::X) {
    out.cols += 1;
    for (std::size_t r = 0; r <= g.rows; ++r) {
      for (std::size_t c = 0; c <= g.cols; ++c) {
        out.anchors.push_back(m.anchors[g.anchor(c, r)]);
        if (c == k) out.anchors.push_back(parts->mids[r]);
      }
      for (std::size_t c = 0; c < g.cols; ++c) {
        if (c != k) {
          out.hEdges.push_back(m.hEdges[g.hEdge(r, c)]);
          continue;
        }
        out.hEdges.push_back(parts->splits[r].left);
        out.hEdges.push_back(parts->splits[r].right);
      }
      // The last line of anchors has horizontal edges but no vertical edges below it.
      if (r == g.rows) break;
      for (std::size_t c = 0; c <= g.cols; ++c) {
        out.vEdges.push_back(m.vEdges[g.vEdge(r, c)]);
        if (c == k) out.vEdges.push_back(parts->edges[r]);
      }
    }
    out.xs = std::move(*lines);
    out.ys = m.ys;
    return out;
  }
  // A new row is one contiguous run in the anchors and in the horizontal edges, so both go in as
  // blocks just before old row k + 1.
  out.rows += 1;
  out.anchors = m.anchors;
  out.anchors.insert(out.anchors.begin() + static_cast<std::ptrdiff_t>(g.anchor(0, k + 1)),
                     parts->mids.begin(), parts->mids.end());
  out.hEdges = m.hEdges;
  out.hEdges.insert(out.hEdges.begin() + static_cast<std::ptrdiff_t>(g.hEdge(k + 1, 0)),
                    parts->edges.begin(), parts->edges.end());
  for (std::size_t r = 0; r < g.rows; ++r) {
    if (r != k) {
      for (std::size_t c = 0; c <= g.cols; ++c) out.vEdges.push_back(m.vEdges[g.vEdge(r, c)]);
      continue;
    }
    // Old row k of vertical edges becomes two full rows, so all the first halves must come before
    // any second half.
    for (const CubicSplit& s : parts->splits) out.vEdges.push_back(s.left);
    for (const CubicSplit& s : parts->splits) out.vEdges.push_back(s.right);
  }
  out.xs = m.xs;
  out.ys = std::move(*lines);
  return out;
}

std::optional<BezierMesh> removeBezierMeshLine(const BezierMesh& m, int width, int height,
                                               MeshAxis axis, int index) {
  const auto g = gridOf(m);
  auto lines = linesOf(m, width, height, axis);
  // The outer lines bound the mesh and cannot go; only indices 1 to size - 2 pass.
  if (!g || !lines || index <= 0 || static_cast<std::size_t>(index) >= lines->size() - 1)
    return std::nullopt;
  const std::size_t k = static_cast<std::size_t>(index);
  const double f = ((*lines)[k] - (*lines)[k - 1]) / ((*lines)[k + 1] - (*lines)[k - 1]);
  lines->erase(lines->begin() + index);
  BezierMesh out;
  out.cols = m.cols;
  out.rows = m.rows;
  if (axis == MeshAxis::X) {
    out.cols -= 1;
    for (std::size_t r = 0; r <= g->rows; ++r) {
      for (std::size_t c = 0; c <= g->cols; ++c)
        if (c != k) out.anchors.push_back(m.anchors[g->anchor(c, r)]);
      for (std::size_t c = 0; c < g->cols; ++c) {
        // Edge k starts at the removed line and was already folded into edge k - 1, which ends
        // there.
        if (c == k) continue;
        if (c + 1 != k) {
          out.hEdges.push_back(m.hEdges[g->hEdge(r, c)]);
          continue;
        }
        out.hEdges.push_back(mergedEdge(m.anchors[g->anchor(c, r)], m.hEdges[g->hEdge(r, c)],
                                        m.hEdges[g->hEdge(r, k)], m.anchors[g->anchor(k + 1, r)],
                                        f));
      }
      if (r == g->rows) break;
      for (std::size_t c = 0; c <= g->cols; ++c)
        if (c != k) out.vEdges.push_back(m.vEdges[g->vEdge(r, c)]);
    }
    out.xs = std::move(*lines);
    out.ys = m.ys;
    return out;
  }
  out.rows -= 1;
  for (std::size_t r = 0; r <= g->rows; ++r) {
    if (r == k) continue;
    for (std::size_t c = 0; c <= g->cols; ++c) out.anchors.push_back(m.anchors[g->anchor(c, r)]);
    for (std::size_t c = 0; c < g->cols; ++c) out.hEdges.push_back(m.hEdges[g->hEdge(r, c)]);
  }
  for (std::size_t r = 0; r < g->rows; ++r) {
    if (r == k) continue;
    for (std::size_t c = 0; c <= g->cols; ++c) {
      // Row k - 1 of vertical edges ends at the removed line, so each is joined with the one below
      // it, from anchor row k - 1 to k + 1.
      if (r + 1 != k) {
        out.vEdges.push_back(m.vEdges[g->vEdge(r, c)]);
        continue;
      }
      out.vEdges.push_back(mergedEdge(m.anchors[g->anchor(c, r)], m.vEdges[g->vEdge(r, c)],
                                      m.vEdges[g->vEdge(k, c)], m.anchors[g->anchor(c, k + 1)], f));
    }
  }
  out.xs = m.xs;
  out.ys = std::move(*lines);
  return out;
}

}  // namespace zek
