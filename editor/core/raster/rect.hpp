#pragma once
#include "core/raster/points.hpp"

namespace zek {

// The box between two corners (both included). Filled: row by row from the top. Outline:
// top and bottom rows column by column, then the left and right columns between them;
// no point twice.
PixelPoints rectPoints(int x0, int y0, int x1, int y1, bool filled);

}  // namespace zek
