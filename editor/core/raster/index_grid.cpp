/*
 * Copies byte grids onto canvases of another size, either shifted and cropped or enlarged by a
 * whole factor. Both functions work in row-sized copies and give 0 where the source has no byte.
 */
#include "core/raster/index_grid.hpp"

#include <algorithm>
#include <cstring>

#include "core/selection/mask_rle.hpp"

namespace zek {

Bytes shiftedGrid(const Bytes& source, int width, int height, int newWidth, int newHeight,
                  std::int64_t dx, std::int64_t dy) {
  Bytes out(cellCount(newWidth, newHeight), 0);
  if (out.empty() || width <= 0) return out;
  // Source columns [x0, x1) land on the new grid.
  const std::int64_t x0 = std::max<std::int64_t>(0, -dx);
  // With width 10, newWidth 8 and dx = -3, x0 is 3 and x1 is min(10, 11) = 10, so columns 3..9
  // land on 0..6.
  const std::int64_t x1 = std::min<std::int64_t>(width, newWidth - dx);
  if (x0 >= x1) return out;
  for (std::int64_t y = std::max<std::int64_t>(0, -dy); y < height && y + dy < newHeight; ++y) {
    const std::int64_t from = y * width + x0;
    // A short source can end inside a row, so n shrinks to the bytes left; once none are left,
    // later rows have none either and the loop can stop.
    const std::int64_t n =
        std::min<std::int64_t>(x1 - x0, static_cast<std::int64_t>(source.size()) - from);
    if (n <= 0) break;
    std::memcpy(out.data() + (y + dy) * newWidth + x0 + dx, source.data() + from,
                static_cast<std::size_t>(n));
  }
  return out;
}

Bytes scaledGrid(const Bytes& source, int width, int height, int factor) {
  const int newWidth = width * factor;
  Bytes out(cellCount(newWidth, height * factor), 0);
  if (out.empty()) return out;
  // Each source row is widened once here and then copied factor times, so no cell is expanded
  // twice.
  Bytes row(static_cast<std::size_t>(newWidth));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      const std::uint8_t v = at < source.size() ? source[at] : 0;
      std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(x) * factor, factor, v);
    }
    for (int k = 0; k < factor; ++k) {
      std::memcpy(out.data() + (static_cast<std::size_t>(y) * factor + k) * newWidth, row.data(),
                  row.size());
    }
  }
  return out;
}

}  // namespace zek
