/*
 * Selects the connected area around a seed pixel whose indices belong to a set. The single-index
 * form builds a one-element set from the seed's own index and hands over; the set form has
 * floodArea mark a byte map, then reads that map into packed keys.
 */
#include <array>

#include "core/selection/flood_area.hpp"
#include "core/selection/mask_rle.hpp"
#include "core/selection/pickers.hpp"

namespace zek {

// The area comes row by row, left to right.
Selection floodSelectIndices(std::span<const std::uint8_t> buffer, int width, int height, int x,
                             int y, const IndexSet& indices, std::optional<TileMode> mode) {
  Selection out;
  const std::size_t n = cellCount(width, height);
  if (x < 0 || y < 0 || x >= width || y >= height || buffer.size() < n) return out;
  std::array<bool, 256> inSet{};
  // Unpacks the bitset so that the fill's test for a pixel is one array read.
  for (std::size_t k = 0; k < 256; ++k) inSet[k] = indices.test(k);
  const std::uint8_t* px = buffer.data();
  std::size_t count = 0;
  // A seed whose index is outside the set leaves count at 0, and the loop below is skipped.
  const std::vector<std::uint8_t> area = floodArea(
      width, height, x, y, mode, [&](std::size_t i) { return inSet[px[i]]; }, count);
  out.reserve(count);
  for (int row = 0; row < height && count > 0; ++row) {
    const std::uint8_t* filled = area.data() + static_cast<std::size_t>(row) * width;
    for (int col = 0; col < width; ++col)
      if (filled[col]) out.appendDistinct(Selection::pack(col, row));
  }
  return out;
}

Selection floodSelect(std::span<const std::uint8_t> buffer, int width, int height, int x, int y,
                      std::optional<TileMode> mode) {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const std::size_t i = static_cast<std::size_t>(y) * width + x;
  if (i >= buffer.size()) return {};
  IndexSet set;
  set.set(buffer[i]);
  return floodSelectIndices(buffer, width, height, x, y, set, mode);
}

}  // namespace zek
