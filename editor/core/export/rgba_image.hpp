#pragma once
// Straight-alpha RGBA pictures of the exports, and their enlargement by pixel replication.
#include <cstdint>
#include <vector>

namespace zek {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4
};

// Copies the src picture (srcW × srcH) into dest at (x, y), each pixel becoming a
// scale × scale block; parts falling outside dest are left out.
void blitScaled(const std::vector<std::uint8_t>& src, int srcW, int srcH, int scale,
                RgbaImage& dest, int x, int y);

// The picture enlarged by pixel replication (scale ≥ 1; 1 gives a copy).
RgbaImage enlargeRgba(const std::vector<std::uint8_t>& src, int width, int height, int scale);

}  // namespace zek
