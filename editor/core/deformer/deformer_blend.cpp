/*
 * Blends two poses of a deformer and builds the neutral pose for a given structure. Both entry
 * points visit the variant to pick an overload by kind. For a blend, blendSame first makes sure
 * the second value holds the same kind, then the overload compares structures before it touches
 * any element, and a mismatch gives nullopt. The identity overloads copy the structure and replace
 * just the coordinates that deform.
 */
#include "core/deformer/deformer_blend.hpp"

#include <cmath>

#include "core/mesh/bezier_mesh_build.hpp"
#include "core/model/point_math.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

using Lines = std::optional<std::vector<double>>;

// Absent lines match only absent lines, even if the other list happens to be evenly spaced. The
// negated comparison makes a NaN count as different.
bool sameLines(const Lines& a, const Lines& b) {
  if (!a || !b) return !a && !b;
  if (a->size() != b->size()) return false;
  for (std::size_t i = 0; i < a->size(); ++i)
    if (!(std::abs((*a)[i] - (*b)[i]) <= 1e-9)) return false;
  return true;
}

// The length of a drives the loop and b is indexed without a check, so callers must compare the
// sizes first.
template <class T>
std::vector<T> blendList(const std::vector<T>& a, const std::vector<T>& b, double t,
                         T (*blend)(const T&, const T&, double)) {
  std::vector<T> out;
  out.reserve(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out.push_back(blend(a[i], b[i], t));
  return out;
}

Point blendPoint(const Point& a, const Point& b, double t) {
  return lerpPoint(a, b, t);
}
HandlePair blendHandles(const HandlePair& a, const HandlePair& b, double t) {
  return {lerpPoint(a.h1, b.h1, t), lerpPoint(a.h2, b.h2, t)};
}
PuppetPin blendPin(const PuppetPin& a, const PuppetPin& b, double t) {
  return {lerpPoint(a.src, b.src, t), lerpPoint(a.dst, b.dst, t)};
}

std::optional<DeformerParams> blend(const RotateParams& a, const RotateParams& b, double t) {
  return RotateParams{a.degrees + (b.degrees - a.degrees) * t};
}

// Points can be paired by index only when both grids have the same cells and grid lines. The lines
// themselves are copied from a, as they agree within the tolerance.
std::optional<DeformerParams> blend(const MeshParams& a, const MeshParams& b, double t) {
  if (a.cols != b.cols || a.rows != b.rows || a.points.size() != b.points.size() ||
      !sameLines(a.xs, b.xs) || !sameLines(a.ys, b.ys))
    return std::nullopt;
  return MeshParams{a.cols, a.rows, blendList(a.points, b.points, t, &blendPoint), a.xs, a.ys};
}

std::optional<DeformerParams> blend(const BezierMeshParams& a, const BezierMeshParams& b,
                                    double t) {
  const BezierMesh &m = a.mesh, &n = b.mesh;
  if (m.cols != n.cols || m.rows != n.rows || m.anchors.size() != n.anchors.size() ||
      m.hEdges.size() != n.hEdges.size() || m.vEdges.size() != n.vEdges.size() ||
      !sameLines(m.xs, n.xs) || !sameLines(m.ys, n.ys))
    return std::nullopt;
  BezierMesh out{m.cols,
                 m.rows,
                 blendList(m.anchors, n.anchors, t, &blendPoint),
                 blendList(m.hEdges, n.hEdges, t, &blendHandles),
                 blendList(m.vEdges, n.vEdges, t, &blendHandles),
                 m.xs,
                 m.ys};
  // subdiv is not part of the structure check: two meshes may differ in it, and the first one's
  // value is kept for every t.
  return BezierMeshParams{std::move(out), a.subdiv};
}

std::optional<DeformerParams> blend(const PuppetParams& a, const PuppetParams& b, double t) {
  if (a.pins.size() != b.pins.size()) return std::nullopt;
  return PuppetParams{blendList(a.pins, b.pins, t, &blendPin)};
}

std::array<Point, 4> blendQuad(const std::array<Point, 4>& a, const std::array<Point, 4>& b,
                               double t) {
  return {lerpPoint(a[0], b[0], t), lerpPoint(a[1], b[1], t), lerpPoint(a[2], b[2], t),
          lerpPoint(a[3], b[3], t)};
}

std::optional<DeformerParams> blend(const FreeTransformParams& a, const FreeTransformParams& b,
                                    double t) {
  // Source corners must be given on both sides or on neither, since there is no pose to blend a
  // missing set with.
  if (a.srcCorners.has_value() != b.srcCorners.has_value()) return std::nullopt;
  FreeTransformParams out{blendQuad(a.corners, b.corners, t), std::nullopt};
  if (a.srcCorners) out.srcCorners = blendQuad(*a.srcCorners, *b.srcCorners, t);
  return out;
}

// T is the kind held by the first value, and get_if gives null when b holds another one.
template <class T>
std::optional<DeformerParams> blendSame(const T& a, const DeformerParams& b, double t) {
  const T* other = std::get_if<T>(&b);
  if (!other) return std::nullopt;
  return blend(a, *other, t);
}

std::vector<double> linesOr(const Lines& lines, double length, int n) {
  return lines ? *lines : evenLines(length, n);
}

DeformerParams identity(const RotateParams&, int, int) {
  return RotateParams{0};
}
DeformerParams identity(const MeshParams& p, int w, int h) {
  // The points are laid out on concrete lines, but xs and ys are stored as they came. Filling in
  // absent lines would make sameLines refuse a blend between this pose and the original.
  return MeshParams{p.cols, p.rows, gridPoints(linesOr(p.xs, w, p.cols), linesOr(p.ys, h, p.rows)),
                    p.xs, p.ys};
}
DeformerParams identity(const BezierMeshParams& p, int w, int h) {
  BezierMesh mesh =
      identityBezierMesh(linesOr(p.mesh.xs, w, p.mesh.cols), linesOr(p.mesh.ys, h, p.mesh.rows));
  // The original optional lines are put back, so absent ones stay absent here too.
  mesh.xs = p.mesh.xs;
  mesh.ys = p.mesh.ys;
  return BezierMeshParams{std::move(mesh), p.subdiv};
}
DeformerParams identity(const PuppetParams& p, int, int) {
  PuppetParams out = p;
  // Each pin keeps its source and is moved back onto it, so the pin count still matches for a
  // blend.
  for (PuppetPin& pin : out.pins) pin.dst = pin.src;
  return out;
}
DeformerParams identity(const FreeTransformParams& p, int w, int h) {
  // Without source corners the canvas corners are the resting place, and srcCorners stays absent
  // in the result.
  return FreeTransformParams{p.srcCorners.value_or(canvasCorners(w, h)), p.srcCorners};
}

}  // namespace

std::optional<DeformerParams> interpolateDeformerParams(const DeformerParams& a,
                                                        const DeformerParams& b, double t) {
  return std::visit([&](const auto& first) { return blendSame(first, b, t); }, a);
}

DeformerParams identityDeformerParams(const DeformerParams& params, int width, int height) {
  return std::visit([&](const auto& p) { return identity(p, width, height); }, params);
}

}  // namespace zek
