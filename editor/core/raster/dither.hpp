#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/json.hpp"

namespace zek {

// The 4 x 4 ordered-dither matrix, rows by y, columns by x.
extern const std::array<std::array<int, 4>, 4> bayerMatrix;

// A tiling on/off mask anchored at the canvas origin.
struct DitherMask {
  int w = 4;
  int h = 4;
  std::vector<std::uint8_t> mask;  // w * h cells, row-major, 0 or 1
};

struct DitherPattern {
  std::string_view id;
  int threshold;  // cells whose matrix value is below it are on
  DitherMask mask;
};

// "d18", "d14", "d12", "d34", "d78", sparsest first.
extern const std::array<std::string_view, 5> ditherPatternIds;
inline constexpr std::string_view defaultDitherPattern = "d12";

// The five patterns in the order of ditherPatternIds, built once from the matrix.
const std::array<DitherPattern, 5>& ditherPatterns();
bool isDitherPattern(std::string_view id);
inline bool isDitherPattern(const char* id) {
  return isDitherPattern(std::string_view(id));
}
inline bool isDitherPattern(const std::string& id) {
  return isDitherPattern(std::string_view(id));
}
// True when the value is a text naming one of the patterns.
bool isDitherPattern(const Json& value);
// The mask of a pattern id, or nullptr for an unknown id.
const DitherMask* ditherMask(std::string_view id);

// True when the mask is on at (x, y); the mask tiles through negative coordinates too.
bool ditherMaskAt(const DitherMask& mask, int x, int y);

// (matrix[y mod 4][x mod 4] + 0.5) / 16: one of 16 thresholds from 1/32 to 31/32.
double bayerThreshold(int x, int y);

}  // namespace zek
