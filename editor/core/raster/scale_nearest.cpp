/*
 * Resizes an RGBA picture by copying one whole source pixel per target pixel, so no new colours
 * arise. The column lookup is worked out once and reused for each row.
 */
#include "core/raster/scale_nearest.hpp"

#include <cstring>

namespace zek {

RgbaImage scaleNearest(const RgbaImage& source, int width, int height) {
  RgbaImage out{width, height, {}};
  out.rgba.resize(out.byteCount());
  // An empty source or one with too few samples gives a fully transparent picture of the requested
  // size, since resize fills with zeros.
  if (source.width <= 0 || source.height <= 0 || source.rgba.size() < source.byteCount()) {
    return out;
  }
  // Source column of target column x: floor((x + ½) · sw / w), in integers.
  std::vector<std::size_t> columns(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    // From width 3 to 2, x = 0 gives 3 / 4 = 0 and x = 1 gives 9 / 4 = 2. The index stays below
    // source.width because 2x + 1 is less than 2 · width.
    columns[static_cast<std::size_t>(x)] = static_cast<std::size_t>(
        (2 * std::int64_t{x} + 1) * source.width / (2 * std::int64_t{width}));
  }
  for (int y = 0; y < height; ++y) {
    const auto sy = static_cast<std::size_t>((2 * std::int64_t{y} + 1) * source.height /
                                             (2 * std::int64_t{height}));
    const std::uint8_t* row = source.rgba.data() + sy * static_cast<std::size_t>(source.width) * 4;
    std::uint8_t* target = out.rgba.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      std::memcpy(target + static_cast<std::size_t>(x) * 4,
                  row + columns[static_cast<std::size_t>(x)] * 4, 4);
    }
  }
  return out;
}

}  // namespace zek
