#pragma once
// Nearest-neighbour scaling: each target pixel takes the source pixel under its centre.

#include "core/raster/rgba_image.hpp"

namespace zek {

// The caller keeps width and height positive and within its own limits.
RgbaImage scaleNearest(const RgbaImage& source, int width, int height);

}  // namespace zek
