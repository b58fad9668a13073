#pragma once
// What an Aseprite file may ask of memory, and the messages when it asks too much.
#include <string>

#include "formats/zek/file_limits.hpp"

namespace zek::aseprite {

inline constexpr const char* kTooManyPixels = "the cels need more than 1 GiB of pixels";
inline constexpr const char* kNoPalette = "indexed file without a palette";

inline std::string canvasTooLarge(int width, int height) {
  return "canvas " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
         std::to_string(kMaxFileCanvasSide) + " pixels a side";
}

}  // namespace zek::aseprite
