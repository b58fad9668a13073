#pragma once
#include "core/raster/line_clip.hpp"
#include "core/raster/points.hpp"

namespace zek {

// The box between two corners (both included). Filled: row by row from the top. Outline:
// top and bottom rows column by column, then the left and right columns between them;
// no point twice.
PixelPoints rectPoints(int x0, int y0, int x1, int y1, bool filled);
// rectPoints restricted to the box, in the same order; the work follows the box.
PixelPoints rectPointsIn(int x0, int y0, int x1, int y1, bool filled, const ClipBox& clip);

}  // namespace zek
