#pragma once
#include <vector>

namespace zek {

// One integer pixel position; rasterisers return lists of these in drawing order.
struct IntPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

using IntPoints = std::vector<IntPoint>;

}  // namespace zek
