#pragma once
// A decoded picture: 8-bit RGBA samples, row-major, straight (not premultiplied) alpha.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zek {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4 bytes

  std::size_t byteCount() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

}  // namespace zek
