/*
 * Builds the fixed dither patterns by thresholding one 4 x 4 matrix, and answers lookups by id and
 * by pixel. The patterns are made on first use and kept, so the pointers ditherMask returns stay
 * valid while the program runs.
 */
#include "core/raster/dither.hpp"

#include <algorithm>

#include "core/util/json.hpp"
#include "core/util/rounding.hpp"

namespace zek {
namespace {

// The id is kept as a view, so its text must outlive the pattern; the callers here pass literals.
DitherPattern makePattern(std::string_view id, int threshold) {
  DitherPattern p{id, threshold, {4, 4, std::vector<std::uint8_t>(16)}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) p.mask.mask[y * 4 + x] = bayerMatrix[y][x] < threshold ? 1 : 0;
  return p;
}

}  // namespace

// Each value from 0 to 15 occurs once, so a threshold of n turns on exactly n of the 16 cells:
// "d18" with 2 lights only those holding 0 and 1.
const std::array<std::array<int, 4>, 4> bayerMatrix = {{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

const std::array<std::string_view, 5> ditherPatternIds = {"d18", "d14", "d12", "d34", "d78"};

const std::array<DitherPattern, 5>& ditherPatterns() {
  static const std::array<DitherPattern, 5> patterns = {
      makePattern("d18", 2),  makePattern("d14", 4),  makePattern("d12", 8),
      makePattern("d34", 12), makePattern("d78", 14),
  };
  return patterns;
}

bool isDitherPattern(std::string_view id) {
  return ditherMask(id) != nullptr;
}

bool isDitherPattern(const Json& value) {
  return value.is_string() && isDitherPattern(value.get_ref<const std::string&>());
}

const DitherMask* ditherMask(std::string_view id) {
  const auto& all = ditherPatterns();
  auto it = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.id == id; });
  return it == all.end() ? nullptr : &it->mask;
}

bool ditherMaskAt(const DitherMask& mask, int x, int y) {
  // An empty mask is off everywhere, and returning here avoids a modulo by zero.
  if (mask.w <= 0 || mask.h <= 0) return false;
  std::int64_t at =
      modNonNeg(std::int64_t{y}, mask.h) * mask.w + modNonNeg(std::int64_t{x}, mask.w);
  // A mask list shorter than w * h reads as off past its end.
  return static_cast<size_t>(at) < mask.mask.size() && mask.mask[static_cast<size_t>(at)] != 0;
}

double bayerThreshold(int x, int y) {
  auto row = static_cast<size_t>(modNonNeg(std::int64_t{y}, 4));
  auto col = static_cast<size_t>(modNonNeg(std::int64_t{x}, 4));
  // The half centres each threshold in its sixteenth, so none is exactly 0 or 1: value 0 gives
  // 1/32 and 15 gives 31/32.
  return (bayerMatrix[row][col] + 0.5) / 16.0;
}

}  // namespace zek
