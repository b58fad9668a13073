#pragma once
// Selection masks (width × height bytes, 1 = selected) and their run-length form: alternating
// run lengths over the row-major cells, starting with an unselected run.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/util/json.hpp"

namespace zek {

using SelectionMask = std::vector<std::uint8_t>;
using MaskView = std::span<const std::uint8_t>;

// Cells of a width × height canvas (0 for a degenerate size).
inline std::size_t cellCount(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Whether cell i passes an optional mask: no mask passes everything; cells beyond a short mask
// are unselected.
inline bool maskAllows(const std::optional<MaskView>& mask, std::size_t i) {
  return !mask || (i < mask->size() && (*mask)[i] != 0);
}

// Any non-zero byte counts as selected.
std::vector<std::uint32_t> encodeMaskRle(MaskView mask);

// None when a run is negative or passes `length`, or when no cell ends up selected.
std::optional<SelectionMask> decodeMaskRuns(std::span<const std::int64_t> runs, std::size_t length);
// The same for runs read from JSON: none also when `runs` is not an array of integers.
std::optional<SelectionMask> decodeMaskRle(const Json& runs, std::size_t length);

}  // namespace zek
