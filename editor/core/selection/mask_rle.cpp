/*
 * Converts selection masks to alternating run lengths and back. Encoding is one pass over the
 * cells; both decoders feed a shared walker through a callback that yields one run as a double, or
 * none to reject the whole input. Runs may end before the mask does, and the remaining cells stay
 * unselected.
 */
#include "core/selection/mask_rle.hpp"

#include <cmath>

#include "core/util/json.hpp"
#include "core/util/json_integer.hpp"

namespace zek {

std::vector<std::uint32_t> encodeMaskRle(MaskView mask) {
  std::vector<std::uint32_t> runs;
  // Starts unselected, so a mask whose first cell is set begins with a run of 0: cells 1 1 0 give
  // 0, 2, 1.
  bool state = false;
  std::uint32_t count = 0;
  for (auto cell : mask) {
    if ((cell != 0) == state) {
      ++count;
    } else {
      runs.push_back(count);
      state = !state;
      count = 1;
    }
  }
  if (count > 0) runs.push_back(count);
  return runs;
}

namespace {

// Walks runs given as doubles (JSON numbers are compared by value) into a mask.
template <class Next>
std::optional<SelectionMask> decodeRuns(std::size_t n, std::size_t length, Next next) {
  SelectionMask mask(length, 0);
  std::size_t pos = 0;
  bool selected = false;
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::optional<double> run = next(i);
    if (!run || *run < 0 || std::floor(*run) != *run) return std::nullopt;
    // Compared with the room left before the cast and the fill, which keeps pos within length and
    // the fill inside the mask.
    if (*run > static_cast<double>(length - pos)) return std::nullopt;
    const auto len = static_cast<std::size_t>(*run);
    if (selected && len > 0) {
      std::fill(mask.begin() + static_cast<std::ptrdiff_t>(pos),
                mask.begin() + static_cast<std::ptrdiff_t>(pos + len), 1);
      any = true;
    }
    pos += len;
    selected = !selected;
  }
  if (!any) return std::nullopt;
  return mask;
}

}  // namespace

std::optional<SelectionMask> decodeMaskRuns(std::span<const std::int64_t> runs,
                                            std::size_t length) {
  return decodeRuns(runs.size(), length,
                    [&](std::size_t i) { return std::optional<double>(double(runs[i])); });
}

std::optional<SelectionMask> decodeMaskRle(const Json& runs, std::size_t length) {
  if (!runs.is_array()) return std::nullopt;
  return decodeRuns(runs.size(), length, [&](std::size_t i) -> std::optional<double> {
    const auto& v = runs[i];
    if (!isJsonInteger(v)) return std::nullopt;
    return v.get<double>();
  });
}

}  // namespace zek
