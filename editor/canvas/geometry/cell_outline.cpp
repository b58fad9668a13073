/*
 * Turns a lasso path into the cells it encloses, and a set of cells into the line segments around
 * its border. Both scale cell coordinates by pixelSize, so paths and outlines share one coordinate
 * space.
 */
#include "canvas/geometry/cell_outline.hpp"

namespace zek {

std::vector<GuideLine> cellOutline(const std::vector<PixelPoint>& cells, int pixelSize,
                                   const std::function<bool(int, int)>& contains) {
  const double d = pixelSize;
  std::vector<GuideLine> segments;
  for (const PixelPoint& c : cells) {
    const double left = c.x * d, top = c.y * d;
    // A side is drawn only where the neighbour is absent. The half-pixel inset keeps a one-pixel
    // line inside the cell: cell (2, 1) at size 8 gets its top line at y 8.5, from x 16 to 24.
    if (!contains(c.x, c.y - 1)) segments.push_back({left, top + 0.5, left + d, top + 0.5});
    if (!contains(c.x, c.y + 1)) segments.push_back({left, top + d - 0.5, left + d, top + d - 0.5});
    if (!contains(c.x - 1, c.y)) segments.push_back({left + 0.5, top, left + 0.5, top + d});
    if (!contains(c.x + 1, c.y)) segments.push_back({left + d - 0.5, top, left + d - 0.5, top + d});
  }
  return segments;
}

bool insidePolygon(const std::vector<std::pair<double, double>>& polygon, double x, double y) {
  bool inside = false;
  // With an empty polygon j wraps around, but the loop body never runs.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const auto [xi, yi] = polygon[i];
    const auto [xj, yj] = polygon[j];
    // Each edge crossed to the right flips the answer, so doubly enclosed areas count as outside.
    // The first test also rules out level edges, which would divide by zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

std::vector<PixelPoint> lassoCells(const std::vector<std::pair<double, double>>& points, int width,
                                   int height, int pixelSize) {
  std::vector<PixelPoint> cells;
  if (points.size() < 3) return cells;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (insidePolygon(points, (x + 0.5) * pixelSize, (y + 0.5) * pixelSize))
        cells.push_back({x, y});
  return cells;
}

}  // namespace zek
