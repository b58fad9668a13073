#pragma once
// Enlarging and placing the RGBA pictures of the exports by pixel replication.
#include <cstdint>
#include <vector>

#include "core/raster/rgba_image.hpp"

namespace zek {

// Copies the src picture (srcW × srcH) into dest at (x, y), each pixel becoming a
// scale × scale block; parts falling outside dest are left out.
void blitScaled(const std::vector<std::uint8_t>& src, int srcW, int srcH, int scale,
                RgbaImage& dest, int x, int y);

// The picture enlarged by pixel replication (scale ≥ 1; 1 gives a copy).
RgbaImage enlargeRgba(const std::vector<std::uint8_t>& src, int width, int height, int scale);

}  // namespace zek
