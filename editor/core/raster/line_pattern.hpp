#pragma once
#include <string_view>
#include <vector>

#include "core/raster/points.hpp"

namespace zek {

// Run lengths (1..64) of a clean-slope line, laid along the major axis one after the other;
// after each run the line steps one pixel along the minor axis.
using LinePattern = std::vector<int>;

// [2]: the 2:1 stair of isometric art.
const LinePattern& defaultLinePattern();

// "2, 1" -> [2, 1]. Any piece that is not an integer 1..64 (an empty piece included), or an
// empty list, gives the default pattern.
LinePattern parseLinePattern(std::string_view text);

struct PatternSlope {
  int major = 0;  // sum of the runs
  int minor = 0;  // number of runs
  friend bool operator==(const PatternSlope&, const PatternSlope&) = default;
};
PatternSlope patternSlope(const LinePattern& pattern);

// The clean-slope line from (x0, y0) over the whole major extent; its slope comes from the
// pattern, not from the end point: it runs flat once the minor offset is reached and ends
// short on the minor axis when the pattern has too few runs. An empty pattern is the
// default one; runs below 1 count as 1.
PixelPoints patternLine(int x0, int y0, int x1, int y1, const LinePattern& pattern);

}  // namespace zek
