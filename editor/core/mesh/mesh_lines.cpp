/*
 * Edits plain grid meshes, where a list of points holds one entry per crossing of the x and y
 * lines, row by row. Splitting and removing both check that shape, change one list of lines, and
 * have rebuild produce the matching points, so lines and points stay in step. The inputs are left
 * as they were, and a refused edit returns nothing.
 */
#include "core/mesh/mesh_lines.hpp"

namespace zek {
namespace {

bool fits(const std::vector<double>& xs, const std::vector<double>& ys,
          const std::vector<Point>& points) {
  return xs.size() >= 2 && ys.size() >= 2 && points.size() == xs.size() * ys.size();
}

// A point list built row by row from the old one: keep(c, r) chooses the old points, and
// extra(c, r) is called after old column c (axis x) or old row r (axis y) of the chosen ones.
template <class Extra>
std::vector<Point> rebuild(const std::vector<Point>& points, std::size_t cols, std::size_t rows,
                           MeshAxis axis, std::size_t at, bool dropAt, Extra extra) {
  std::vector<Point> out;
  for (std::size_t r = 0; r < rows; ++r) {
    // at counts in the old numbering for both axes, and points is read with the old row width.
    if (axis == MeshAxis::Y && dropAt && r == at) continue;
    for (std::size_t c = 0; c < cols; ++c) {
      if (axis == MeshAxis::X && dropAt && c == at) continue;
      out.push_back(points[r * cols + c]);
      if (axis == MeshAxis::X && !dropAt && c == at) out.push_back(extra(c, r));
    }
    // The new row can only follow once old row r is complete.
    if (axis == MeshAxis::Y && !dropAt && r == at) {
      for (std::size_t c = 0; c < cols; ++c) out.push_back(extra(c, r));
    }
  }
  return out;
}

}  // namespace

MeshGrid identityMeshState(int width, int height, int cols, int rows) {
  MeshGrid grid{cols, rows, gridPoints(evenLines(width, cols), evenLines(height, rows)), {}};
  // With destination equal to source, the mesh starts without any deformation.
  grid.dst = grid.src;
  return grid;
}

std::optional<MeshLines> splitMeshLine(const std::vector<double>& xs, const std::vector<double>& ys,
                                       const std::vector<Point>& points, MeshAxis axis, double at) {
  if (!fits(xs, ys, points)) return std::nullopt;
  MeshLines out{xs, ys, {}};
  std::vector<double>& lines = axis == MeshAxis::X ? out.xs : out.ys;
  std::size_t k = 0;
  while (k + 1 < lines.size() && !(lines[k] < at && at < lines[k + 1])) ++k;
  // The search compares strictly, so a position outside the lines or exactly on one ends here: 10
  // among 0, 10, 20 finds no cell.
  if (k + 1 >= lines.size()) return std::nullopt;
  if (at - lines[k] < 1 || lines[k + 1] - at < 1) return std::nullopt;
  // Must be taken before the insert, which makes lines[k + 1] the new line. For 4 between 0 and 10
  // it is 0.4, so neighbours displaced to 0 and 20 place the new point at 8.
  const double s = (at - lines[k]) / (lines[k + 1] - lines[k]);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(k) + 1, at);
  const std::size_t cols = xs.size();
  out.dst = rebuild(points, cols, ys.size(), axis, k, false, [&](std::size_t c, std::size_t r) {
    const Point a = points[r * cols + c];
    // The neighbour at k + 1 exists because the search stopped inside a cell.
    const Point b = axis == MeshAxis::X ? points[r * cols + c + 1] : points[(r + 1) * cols + c];
    return lerpPoint(a, b, s);
  });
  return out;
}

std::optional<MeshLines> removeMeshLine(const std::vector<double>& xs,
                                        const std::vector<double>& ys,
                                        const std::vector<Point>& points, MeshAxis axis,
                                        int index) {
  if (!fits(xs, ys, points)) return std::nullopt;
  MeshLines out{xs, ys, {}};
  std::vector<double>& lines = axis == MeshAxis::X ? out.xs : out.ys;
  // Keeps the first and last lines, so at least two remain on the axis.
  if (index <= 0 || static_cast<std::size_t>(index) >= lines.size() - 1) return std::nullopt;
  lines.erase(lines.begin() + index);
  // rebuild calls the extra function only when inserting, so this one just fills the parameter.
  out.dst = rebuild(points, xs.size(), ys.size(), axis, static_cast<std::size_t>(index), true,
                    [](std::size_t, std::size_t) { return Point{}; });
  return out;
}

}  // namespace zek
