#pragma once
#include "core/raster/points.hpp"

namespace zek {

// The stop index 0..n-1 that pixel (x, y) takes on the linear gradient from `from` to `to`
// (from != to). With `bands` the axis is cut into n equal bands; otherwise neighbouring
// stops are mixed by ordered dither.
int gradientStep(int x, int y, PixelPoint from, PixelPoint to, int n, bool bands);

}  // namespace zek
