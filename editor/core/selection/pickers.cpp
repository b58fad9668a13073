/*
 * Builds selections by testing the index of one canvas cell after another, and finds the palette
 * indices close to a given color. The set from that color search has the type the set-based picker
 * takes, so similar colors can be selected in a single scan.
 */
#include "core/selection/pickers.hpp"

#include <cmath>

#include "core/color/color_value.hpp"
#include "core/selection/mask_rle.hpp"

namespace zek {

namespace {

template <class Test>
Selection selectWhere(std::span<const std::uint8_t> buffer, int width, int height, Test test) {
  Selection out;
  // A short buffer is read to its end, a long one only up to the canvas size.
  const std::size_t n = std::min(buffer.size(), cellCount(width, height));
  for (std::size_t i = 0; i < n; ++i) {
    if (test(buffer[i])) {
      out.appendDistinct(Selection::pack(static_cast<int>(i % width), static_cast<int>(i / width)));
    }
  }
  return out;
}

}  // namespace

Selection selectOpaque(std::span<const std::uint8_t> buffer, int width, int height) {
  return selectWhere(buffer, width, height, [](std::uint8_t v) { return v != 0; });
}

Selection selectIndex(std::span<const std::uint8_t> buffer, int width, int height, int index) {
  return selectWhere(buffer, width, height, [index](std::uint8_t v) { return v == index; });
}

Selection selectIndices(std::span<const std::uint8_t> buffer, int width, int height,
                        const IndexSet& indices) {
  return selectWhere(buffer, width, height, [&](std::uint8_t v) { return indices.test(v); });
}

IndexSet similarColorIndices(std::span<const std::uint32_t> colors, int index, double tolerance) {
  IndexSet out;
  if (index >= 0 && index < 256) out.set(static_cast<std::size_t>(index));
  // Written as a negation so that a NaN tolerance also stops here, with just the index itself in
  // the set.
  if (!(tolerance > 0)) return out;
  const bool known = index >= 0 && static_cast<std::size_t>(index) < colors.size();
  const std::uint32_t ref = known ? colors[static_cast<std::size_t>(index)] : 0;
  const std::size_t n = std::min<std::size_t>(colors.size(), 256);
  for (std::size_t i = 0; i < n; ++i) {
    // Halving scales the largest distance over four 8-bit channels, 510, to 255.
    if (std::sqrt(static_cast<double>(colorDistanceSq(colors[i], ref))) / 2 <= tolerance) {
      out.set(i);
    }
  }
  return out;
}

}  // namespace zek
