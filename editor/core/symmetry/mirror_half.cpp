/*
 * Reflects one half of a pixel grid onto the other about a vertical or horizontal axis. Axis
 * positions are doubled, so an even value runs between two lines and an odd one through the middle
 * of a line. Reads come from the input and writes go to a copy, which returns unchanged when the
 * size is not positive or the buffer is too short.
 */
#include "core/symmetry/mirror_half.hpp"

namespace zek {

std::optional<MirrorHalfDirection> parseMirrorHalfDirection(std::string_view text) {
  for (std::size_t i = 0; i < mirrorHalfDirections.size(); ++i) {
    // The index doubles as the enum value, so the names must keep the enumerators' order.
    if (mirrorHalfDirections[i] == text) return static_cast<MirrorHalfDirection>(i);
  }
  return std::nullopt;
}

std::vector<std::uint8_t> mirrorHalfCopy(std::span<const std::uint8_t> pixels, int width,
                                         int height, const Symmetry& symmetry,
                                         MirrorHalfDirection direction) {
  std::vector<std::uint8_t> out(pixels.begin(), pixels.end());
  if (width <= 0 || height <= 0 ||
      out.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return out;
  }
  const bool columns =
      direction == MirrorHalfDirection::L2R || direction == MirrorHalfDirection::R2L;
  const bool beyond =
      direction == MirrorHalfDirection::L2R || direction == MirrorHalfDirection::T2B;
  const int axis2 = columns ? symmetry.ax2 : symmetry.by2;
  const int lines = columns ? width : height;
  const int span = columns ? height : width;
  const auto at = [&](int line, int k) {
    return columns ? static_cast<std::size_t>(k) * width + line
                   : static_cast<std::size_t>(line) * width + k;
  };
  for (int i = 0; i < lines; ++i) {
    const int centre2 = 2 * i + 1;
    // A line centred on the axis is its own mirror image and is skipped with the source side.
    if (beyond ? centre2 <= axis2 : centre2 >= axis2) continue;
    // With axis2 = 8, column 5 has centre2 11 and takes column 8 - 5 - 1 = 2.
    const int src = axis2 - i - 1;
    if (src < 0 || src >= lines) continue;
    for (int k = 0; k < span; ++k) out[at(i, k)] = pixels[at(src, k)];
  }
  return out;
}

}  // namespace zek
