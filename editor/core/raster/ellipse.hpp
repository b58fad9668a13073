#pragma once
#include "core/raster/points.hpp"

namespace zek {

// The ellipse inscribed in the box of two corners, by an integer error-term algorithm
// plotting all four quadrants together. A box of zero width or height is a straight run.
// Outline: the plotted points in plotting order, each once, none outside the box. Filled:
// every row the outline touches, in first-plotted order, from its leftmost to its
// rightmost outline point.
PixelPoints ellipsePoints(int x0, int y0, int x1, int y1, bool filled);

}  // namespace zek
