/*
 * Computes new grid parameters for a session without touching the old ones. Each edit first finds
 * out which kind of mesh it was given, then turns an edge index into a cell or a line, and leaves
 * the geometry to the core mesh functions. Plain meshes need their lines filled in from the canvas
 * size before a split or removal, whereas the Bézier functions receive the mesh and the canvas
 * size directly. Each refusal on the way ends in an empty answer, which Transforms::replace takes
 * as no change.
 */
#include "controller/transform/mesh_edits.hpp"

#include <algorithm>
#include <cmath>

#include "core/mesh/bezier_mesh_build.hpp"
#include "core/mesh/bezier_mesh_edit.hpp"
#include "core/mesh/mesh_lines.hpp"

namespace zek {
namespace {

using Lines = std::vector<double>;

// n + 1 even values from a to b.
Lines spanLines(double a, double b, int n) {
  // From 0 to 32 with n = 4 this gives 0, 8, 16, 24, 32. n must be at least 1, because it is the
  // divisor; heldCount ensures that for the caller here.
  Lines out;
  for (int k = 0; k <= n; ++k) out.push_back(a + (b - a) * k / n);
  return out;
}

// Keeps only the outer two lines and spaces the inner ones evenly: 10, 15, 50 with n = 4 becomes
// 10, 20, 30, 40, 50. Absent or empty lines stay absent, so the new grid spans the canvas.
std::optional<Lines> respan(const std::optional<Lines>& old, int n) {
  if (!old || old->empty()) return std::nullopt;
  return spanLines(old->front(), old->back(), n);
}

// 2.5 gives 3, 0.4 gives 1 and 12 gives 8. NaN has to be caught before the cast, which would be
// undefined for it; infinity takes the same exit and so gives 1, not 8.
int heldCount(double v) {
  if (!std::isfinite(v)) return 1;
  return static_cast<int>(std::clamp(std::round(v), 1.0, 8.0));
}

BezierMeshParams bezierOver(const std::optional<Lines>& xs, const std::optional<Lines>& ys,
                            int cols, int rows, int width, int height, std::optional<int> subdiv) {
  BezierMesh mesh =
      identityBezierMesh(xs ? *xs : evenLines(width, cols), ys ? *ys : evenLines(height, rows));
  // The mesh is built on even lines where none were given, but it records the lines as they came
  // in, so absent ones remain absent.
  mesh.xs = xs;
  mesh.ys = ys;
  return {std::move(mesh), subdiv};
}

// "h" edges run along columns (index mod cols); "v" edges along rows (index ÷ (cols + 1)).
struct EdgeCell {
  MeshAxis axis;
  int cell;
};
// Answers the axis whose lines a split adds to, and the cell it cuts. With 3 columns, "h" edge 7
// lies in column 7 % 3 = 1. There are 4 vertical edges per row, so "v" edge 9 lies in row 9 / 4 =
// 2, which is refused when the mesh has only 2 rows.
std::optional<EdgeCell> edgeCell(std::string_view edge, int index, int cols, int rows) {
  if (index < 0 || cols < 1 || rows < 1) return std::nullopt;
  if (edge == "h") return EdgeCell{MeshAxis::X, index % cols};
  if (edge != "v") return std::nullopt;
  const int row = index / (cols + 1);
  if (row >= rows) return std::nullopt;
  return EdgeCell{MeshAxis::Y, row};
}

// The grid line an edge lies on: "v" the vertical line index mod (cols + 1), "h" the
// horizontal line index ÷ cols.
std::optional<EdgeCell> edgeLine(std::string_view edge, int index, int cols) {
  if (index < 0 || cols < 1) return std::nullopt;
  if (edge == "v") return EdgeCell{MeshAxis::X, index % (cols + 1)};
  if (edge == "h") return EdgeCell{MeshAxis::Y, index / cols};
  return std::nullopt;
}

MeshParams meshFromLines(MeshLines lines) {
  MeshParams out;
  // n lines bound n - 1 cells. The counts must be read before the vectors are moved out below.
  out.cols = static_cast<int>(lines.xs.size()) - 1;
  out.rows = static_cast<int>(lines.ys.size()) - 1;
  out.points = std::move(lines.dst);
  out.xs = std::move(lines.xs);
  out.ys = std::move(lines.ys);
  return out;
}

}  // namespace

std::optional<DeformerParams> meshWithDivisions(const DeformerParams& params, double colsIn,
                                                double rowsIn, int width, int height) {
  const int cols = heldCount(colsIn), rows = heldCount(rowsIn);
  if (const auto* mesh = std::get_if<MeshParams>(&params)) {
    // Equal counts answer none, which keeps the present warp; any other count rebuilds the points
    // on the lines and discards it.
    if (mesh->cols == cols && mesh->rows == rows) return std::nullopt;
    MeshParams out{cols, rows, {}, respan(mesh->xs, cols), respan(mesh->ys, rows)};
    out.points = gridPoints(out.xs ? *out.xs : evenLines(width, cols),
                            out.ys ? *out.ys : evenLines(height, rows));
    return out;
  }
  if (const auto* bezier = std::get_if<BezierMeshParams>(&params)) {
    const BezierMesh& m = bezier->mesh;
    if (m.cols == cols && m.rows == rows) return std::nullopt;
    return bezierOver(respan(m.xs, cols), respan(m.ys, rows), cols, rows, width, height,
                      bezier->subdiv);
  }
  return std::nullopt;
}

std::optional<DeformerParams> meshWithHandles(const DeformerParams& params, bool on) {
  if (const auto* mesh = std::get_if<MeshParams>(&params); mesh && on)
    return BezierMeshParams{
        // The anchors carry over in both directions, so a warp made by moving them survives the
        // switch. Only the handles are lost when switching off.
        bezierMeshFromAnchors(mesh->cols, mesh->rows, mesh->points, mesh->xs, mesh->ys), 8};
  if (const auto* bezier = std::get_if<BezierMeshParams>(&params); bezier && !on) {
    const BezierMesh& m = bezier->mesh;
    return MeshParams{m.cols, m.rows, m.anchors, m.xs, m.ys};
  }
  return std::nullopt;
}

std::optional<DeformerParams> meshSplitAtEdge(const DeformerParams& params, std::string_view edge,
                                              int index, double t, int width, int height) {
  if (const auto* mesh = std::get_if<MeshParams>(&params)) {
    const auto at = edgeCell(edge, index, mesh->cols, mesh->rows);
    // The limit applies to the axis that grows: 31 columns may still become 32, but 32 are
    // refused.
    if (!at || (at->axis == MeshAxis::X ? mesh->cols : mesh->rows) >= kMaxSplitLines)
      return std::nullopt;
    const Lines xs = mesh->xs ? *mesh->xs : evenLines(width, mesh->cols);
    const Lines ys = mesh->ys ? *mesh->ys : evenLines(height, mesh->rows);
    const Lines& lines = at->axis == MeshAxis::X ? xs : ys;
    const auto c = static_cast<std::size_t>(at->cell);
    // The cell comes from the column or row count, while the lines are a separate vector that may
    // be shorter.
    if (c + 1 >= lines.size()) return std::nullopt;
    // t runs from the cell's first line to its next: between 8 and 16, t = 0.25 puts the new line
    // at 10.
    const double value = lines[c] + t * (lines[c + 1] - lines[c]);
    auto split = splitMeshLine(xs, ys, mesh->points, at->axis, value);
    if (!split) return std::nullopt;
    return meshFromLines(std::move(*split));
  }
  if (const auto* bezier = std::get_if<BezierMeshParams>(&params)) {
    const BezierMesh& m = bezier->mesh;
    const auto at = edgeCell(edge, index, m.cols, m.rows);
    if (!at || (at->axis == MeshAxis::X ? m.cols : m.rows) >= kMaxSplitLines) return std::nullopt;
    // Takes the cell and t themselves, not a canvas position as splitMeshLine does.
    auto split = splitBezierMesh(m, width, height, at->axis, at->cell, t);
    if (!split) return std::nullopt;
    return BezierMeshParams{std::move(*split), bezier->subdiv};
  }
  return std::nullopt;
}

std::optional<DeformerParams> meshWithoutLine(const DeformerParams& params, std::string_view edge,
                                              int index, int width, int height) {
  if (const auto* mesh = std::get_if<MeshParams>(&params)) {
    const auto line = edgeLine(edge, index, mesh->cols);
    if (!line) return std::nullopt;
    const Lines xs = mesh->xs ? *mesh->xs : evenLines(width, mesh->cols);
    const Lines ys = mesh->ys ? *mesh->ys : evenLines(height, mesh->rows);
    auto removed = removeMeshLine(xs, ys, mesh->points, line->axis, line->cell);
    if (!removed) return std::nullopt;
    return meshFromLines(std::move(*removed));
  }
  if (const auto* bezier = std::get_if<BezierMeshParams>(&params)) {
    const auto line = edgeLine(edge, index, bezier->mesh.cols);
    if (!line) return std::nullopt;
    auto removed = removeBezierMeshLine(bezier->mesh, width, height, line->axis, line->cell);
    if (!removed) return std::nullopt;
    return BezierMeshParams{std::move(*removed), bezier->subdiv};
  }
  return std::nullopt;
}

DeformerParams boxParams(std::string_view kind, double x, double y, double w, double h) {
  // The middle line may fall between pixels: x = 3 and w = 5 give 3, 5.5, 8.
  const Lines xs{x, x + w / 2, x + w}, ys{y, y + h / 2, y + h};
  if (kind == "puppet") return PuppetParams{};
  if (kind == "mesh") return MeshParams{2, 2, gridPoints(xs, ys), xs, ys};
  if (kind == "bezierMesh") {
    BezierMesh mesh = identityBezierMesh(xs, ys);
    mesh.xs = xs;
    mesh.ys = ys;
    return BezierMeshParams{std::move(mesh), 8};
  }
  const std::array<Point, 4> corners{Point{x, y}, Point{x + w, y}, Point{x + w, y + h},
                                     Point{x, y + h}};
  // Both corner sets start equal, so the session opens without a warp.
  return FreeTransformParams{corners, corners};
}

}  // namespace zek
