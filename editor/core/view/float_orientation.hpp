#pragma once
#include <array>
#include <string_view>

namespace zek {

// The view orientation of a floating window: quarter turns, then mirror flips.
struct FloatOrientation {
  int rot = 0;  // 0..3 quarter turns clockwise
  bool flipH = false;
  bool flipV = false;
  friend bool operator==(const FloatOrientation&, const FloatOrientation&) = default;
};

// 2 x 2 row-major matrix on screen coordinates (y down).
using OrientationMatrix = std::array<int, 4>;

// diag(sx, sy) * R(rot); sx = -1 when flipH, sy = -1 when flipV.
OrientationMatrix orientationMatrix(const FloatOrientation& orientation);

// All 16 records by number of flips, then rot; with one flip flipH before flipV.
const std::array<FloatOrientation, 16>& orientationOrder();

// Applies the mirror about the "main" (top-left to bottom-right) or "anti" diagonal after the
// orientation, expressed in canonical form. Any other kind leaves the orientation as it is.
FloatOrientation flipDiagonal(const FloatOrientation& orientation, std::string_view kind);

}  // namespace zek
