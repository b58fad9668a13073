#include "core/view/float_orientation.hpp"

#include <algorithm>

namespace zek {
namespace {

constexpr std::array<OrientationMatrix, 4> kRotations = {{
    {1, 0, 0, 1},
    {0, -1, 1, 0},
    {-1, 0, 0, -1},
    {0, 1, -1, 0},
}};

OrientationMatrix multiply(const OrientationMatrix& a, const OrientationMatrix& b) {
  return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
          a[2] * b[1] + a[3] * b[3]};
}

}  // namespace

OrientationMatrix orientationMatrix(const FloatOrientation& o) {
  OrientationMatrix m = kRotations[static_cast<size_t>(((o.rot % 4) + 4) % 4)];
  int sx = o.flipH ? -1 : 1, sy = o.flipV ? -1 : 1;
  return {sx * m[0], sx * m[1], sy * m[2], sy * m[3]};
}

const std::array<FloatOrientation, 16>& orientationOrder() {
  static const std::array<FloatOrientation, 16> order = [] {
    std::array<FloatOrientation, 16> all{};
    size_t n = 0;
    for (int rot = 0; rot < 4; ++rot) all[n++] = {rot, false, false};
    for (int rot = 0; rot < 4; ++rot) {
      all[n++] = {rot, true, false};
      all[n++] = {rot, false, true};
    }
    for (int rot = 0; rot < 4; ++rot) all[n++] = {rot, true, true};
    return all;
  }();
  return order;
}

FloatOrientation flipDiagonal(const FloatOrientation& orientation, std::string_view kind) {
  OrientationMatrix diagonal;
  if (kind == "main") {
    diagonal = {0, 1, 1, 0};
  } else if (kind == "anti") {
    diagonal = {0, -1, -1, 0};
  } else {
    return orientation;
  }
  OrientationMatrix target = multiply(diagonal, orientationMatrix(orientation));
  const auto& order = orientationOrder();
  auto it = std::find_if(order.begin(), order.end(),
                         [&](const FloatOrientation& o) { return orientationMatrix(o) == target; });
  return *it;  // the 16 records cover every symmetry of the square
}

}  // namespace zek
