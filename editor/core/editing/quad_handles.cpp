/*
 * Turns one pointer position into new quad corners. dragCorner and dragEdge pass Command drags on
 * to distortCorner and shear, which move corners directly; otherwise they measure handle and
 * pointer from an anchor, divide the two into scale factors, snap those and hand them to
 * scaleInBasis. Nothing is kept between calls, so a result depends on the start quad and the
 * current pointer, not on the path between.
 */
#include "core/editing/quad_handles.hpp"

#include <cmath>

namespace zek {
namespace {

void moveBy(Point& p, Point d) {
  p = vecAdd(p, d);
}

Quad shear(const Quad& q, int edge, Point pointer, HandleModifiers mods) {
  const auto [i, j] = quadEdges[static_cast<std::size_t>(edge)];
  const auto [s, c] = quadEdges[static_cast<std::size_t>((edge + 2) % 4)];
  // The edge's midpoint is the handle, so both its corners move by the handle's distance to the
  // pointer.
  Point t = vecSub(pointer, vecMid(q[i], q[j]));
  if (mods.shift) {
    const auto u = vecNormalize(vecSub(q[j], q[i]));
    if (!u) return q;
    t = vecScale(*u, vecDot(t, *u));
  }
  Quad r = q;
  moveBy(r[i], t);
  moveBy(r[j], t);
  if (mods.alt) {
    moveBy(r[s], vecScale(t, -1));
    moveBy(r[c], vecScale(t, -1));
  }
  return r;
}

}  // namespace

double snapFactor(double f) {
  const double m = std::abs(f);
  // The factors ascend and the first match wins where ranges overlap: 7.55 gives 7, not 8. A
  // mirroring -1.95 gives -2.
  for (double n : snapFactors) {
    if (std::abs(m - n) <= 0.08 * n) return f < 0 ? -n : n;
  }
  return f;
}

Quad distortCorner(const Quad& q, int k, Point pointer, HandleModifiers mods) {
  Quad r = q;
  if (mods.alt && mods.shift) {
    const int h = horizontalNeighbour[static_cast<std::size_t>(k)];
    const int v = verticalNeighbour[static_cast<std::size_t>(k)];
    const auto uh = vecNormalize(vecSub(q[h], q[k]));
    const auto uv = vecNormalize(vecSub(q[v], q[k]));
    if (!uh || !uv) return q;
    const Point d = vecSub(pointer, q[k]);
    const double lh = vecDot(d, *uh), lv = vecDot(d, *uv);
    const bool alongH = std::abs(lh) >= std::abs(lv);
    const Point move = alongH ? vecScale(*uh, lh) : vecScale(*uv, lv);
    moveBy(r[k], move);
    // Equal and opposite moves keep the midpoint of the shared edge in place.
    moveBy(r[alongH ? h : v], vecScale(move, -1));
    return r;
  }
  if (mods.alt) moveBy(r[(k + 2) % 4], vecScale(vecSub(pointer, q[k]), -1));
  r[k] = pointer;
  return r;
}

Quad dragCorner(const Quad& q, int k, Point pointer, HandleModifiers mods, Point pivot) {
  if (mods.cmd) return distortCorner(q, k, pointer, mods);
  const int o = (k + 2) % 4;
  // The two edges leaving the opposite corner are the scaling directions, so a rotated or skewed
  // quad scales along its own sides.
  const Point e1 = vecSub(q[(o + 1) % 4], q[o]), e2 = vecSub(q[(o + 3) % 4], q[o]);
  const Point anchor = mods.alt ? pivot : q[o];
  double s1 = 1, s2 = 1;
  if (mods.shift) {
    const auto c0 = solveInBasis(e1, e2, vecSub(q[k], anchor));
    const auto c1 = solveInBasis(e1, e2, vecSub(pointer, anchor));
    if (!c0 || !c1) return q;
    // A pivot level with the corner in one direction gives a zero coordinate; that direction keeps
    // factor 1 instead of dividing by it.
    if (std::abs(c0->a) >= kTiny) s1 = c1->a / c0->a;
    if (std::abs(c0->b) >= kTiny) s2 = c1->b / c0->b;
  } else {
    const Point d = vecSub(q[k], anchor);
    const double dd = vecDot(d, d);
    if (dd < kTiny) return q;
    // Projects the pointer onto the line from anchor to corner: with anchor (0,0) and corner
    // (10,10), pointer (20,20) gives 2 and (20,0) gives 1.
    s1 = s2 = vecDot(vecSub(pointer, anchor), d) / dd;
  }
  return scaleInBasis(q, anchor, e1, e2, snapFactor(s1), snapFactor(s2));
}

Quad dragEdge(const Quad& q, int edge, Point pointer, HandleModifiers mods, Point pivot) {
  if (mods.cmd) return shear(q, edge, pointer, mods);
  const auto [i, j] = quadEdges[static_cast<std::size_t>(edge)];
  const auto [s, c] = quadEdges[static_cast<std::size_t>((edge + 2) % 4)];
  const Point m = vecMid(q[i], q[j]), n = vecMid(q[s], q[c]);
  const Point d = vecSub(q[c], q[s]), f = vecSub(m, n);
  const Point anchor = mods.alt ? pivot : n;
  const auto c0 = solveInBasis(d, f, vecSub(m, anchor));
  const auto c1 = solveInBasis(d, f, vecSub(pointer, anchor));
  if (!c0 || !c1 || std::abs(c0->b) < kTiny) return q;
  // Only the coordinate across the edge counts; pointer travel along the edge is ignored and its
  // factor stays 1.
  return scaleInBasis(q, anchor, d, f, 1, snapFactor(c1->b / c0->b));
}

}  // namespace zek
