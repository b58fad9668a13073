#pragma once
// The outline of a set of cells on screen: one segment for every cell side whose neighbour is
// not in the set, inset half a screen pixel so that a 1-pixel stroke lies inside the cells.
#include <cstdint>
#include <functional>
#include <vector>

#include "canvas/geometry/guide_lines.hpp"
#include "core/util/rect.hpp"

namespace zek {

// Segments in screen pixels relative to the canvas's top-left, for cells of `pixelSize`.
// `contains` answers whether a cell belongs to the set.
std::vector<GuideLine> cellOutline(const std::vector<PixelPoint>& cells, int pixelSize,
                                   const std::function<bool(int, int)>& contains);

// Whether the point lies inside the polygon by the even-odd rule (a horizontal ray test).
bool insidePolygon(const std::vector<std::pair<double, double>>& polygon, double x, double y);

// The cells of a width × height canvas whose centres lie inside a lasso of canvas points
// (screen pixels); fewer than 3 points select nothing.
std::vector<PixelPoint> lassoCells(const std::vector<std::pair<double, double>>& points, int width,
                                   int height, int pixelSize);

}  // namespace zek
