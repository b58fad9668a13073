#pragma once
// Pickers that build a selection from a cel's indices. They answer plain sets, possibly empty.
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>

#include "core/selection/selection.hpp"
#include "core/util/wrap.hpp"

namespace zek {

// A set of palette indices (0–255).
using IndexSet = std::bitset<256>;

Selection selectOpaque(std::span<const std::uint8_t> buffer, int width, int height);
Selection selectIndex(std::span<const std::uint8_t> buffer, int width, int height, int index);
Selection selectIndices(std::span<const std::uint8_t> buffer, int width, int height,
                        const IndexSet& indices);

// The contiguous (4-connected) area of the seed's index; on wrapping axes it continues across
// the opposite edge.
Selection floodSelect(std::span<const std::uint8_t> buffer, int width, int height, int x, int y,
                      std::optional<TileMode> mode);
// The contiguous area over a set of indices; empty when the seed's index is not in the set.
Selection floodSelectIndices(std::span<const std::uint8_t> buffer, int width, int height, int x,
                             int y, const IndexSet& indices, std::optional<TileMode> mode);

// The index itself plus, for a tolerance above 0, every index whose RGBA distance
// sqrt(dr² + dg² + db² + da²) / 2 to it is at most the tolerance.
IndexSet similarColorIndices(std::span<const std::uint32_t> colors, int index, double tolerance);

}  // namespace zek
