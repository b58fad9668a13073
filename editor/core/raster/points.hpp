#pragma once
#include <vector>

#include "core/util/rect.hpp"

namespace zek {

// Rasterisers return lists of integer pixel positions in drawing order.
using PixelPoints = std::vector<PixelPoint>;

// -1, 0 or 1: the direction of a step along one axis.
inline int stepSign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace zek
