#pragma once
#include <initializer_list>
#include <utility>

#include "core/raster/points.hpp"

namespace zek::testing {

// {{x, y}, ...} as a point list, for expected rasteriser output.
inline PixelPoints pts(std::initializer_list<std::pair<int, int>> list) {
  PixelPoints out;
  for (auto [x, y] : list) out.push_back({x, y});
  return out;
}

}  // namespace zek::testing
