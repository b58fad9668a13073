#pragma once
#include "core/raster/line_clip.hpp"
#include "core/raster/points.hpp"

namespace zek {

// The ellipse inscribed in the box of two corners, by an integer error-term algorithm
// plotting all four quadrants together. A box of zero width or height is a straight run.
// Outline: the plotted points in plotting order, each once, none outside the box. Filled:
// every row the outline touches, in first-plotted order, from its leftmost to its
// rightmost outline point.
PixelPoints ellipsePoints(int x0, int y0, int x1, int y1, bool filled);
// ellipsePoints restricted to the clip box, in the same order. The outline is still walked in
// full, so the work grows with the box's perimeter (and overflows past about 2^19 pixels a
// side): callers bound the box.
PixelPoints ellipsePointsIn(int x0, int y0, int x1, int y1, bool filled, const ClipBox& clip);

}  // namespace zek
