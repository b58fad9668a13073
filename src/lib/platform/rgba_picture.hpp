#pragma once
#include <cstdint>
#include <vector>

namespace zek::host {

// A picture of 8-bit RGBA samples, row-major, straight alpha.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace zek::host
