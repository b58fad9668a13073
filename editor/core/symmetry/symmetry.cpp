/*
 * Builds and adjusts a document's symmetry and turns it into guide lines. Axes are kept as doubled
 * coordinates, so a centred axis is just the width or height and half-pixel positions stay
 * integers. The overloads here unwrap their argument and end in the compile step, whose group
 * decides which guides appear.
 */
#include "core/symmetry/symmetry.hpp"

#include <algorithm>

namespace zek {

Symmetry centredSymmetry(int width, int height) {
  return Symmetry{width, height, {}};
}

bool hasMirrors(const std::optional<Symmetry>& symmetry) {
  return symmetry && !symmetry->mirrors.empty();
}

namespace {

bool hasDiagonal(const std::vector<std::string>& mirrors) {
  return std::any_of(mirrors.begin(), mirrors.end(),
                     [](const std::string& m) { return m == "d" || m == "a"; });
}

}  // namespace

Symmetry normalizeSymmetryParity(Symmetry symmetry, int height) {
  // A diagonal mirror maps x to y + (ax2 - by2) / 2, which lands on whole pixels only when the
  // difference is even. At height 8, ax2 = 15 and by2 = 16 give by2 = 15, as 16 is already the
  // upper limit.
  if (hasDiagonal(symmetry.mirrors) && (symmetry.ax2 - symmetry.by2) % 2 != 0) {
    symmetry.by2 += symmetry.by2 < 2 * height ? 1 : -1;
  }
  return symmetry;
}

CompiledSymmetryPtr compileSymmetry(const Symmetry& symmetry) {
  return compileSymmetry(symmetry.ax2, symmetry.by2, symmetry.mirrors);
}

CompiledSymmetryPtr compileSymmetry(const std::optional<Symmetry>& symmetry) {
  return symmetry ? compileSymmetry(*symmetry) : nullptr;
}

std::vector<SymmetryGuide> symmetryGuides(const Symmetry& symmetry, int width, int height) {
  std::vector<SymmetryGuide> out;
  const auto compiled = compileSymmetry(symmetry);
  if (!compiled) return out;
  const double cx = symmetry.ax2 / 2.0;
  const double cy = symmetry.by2 / 2.0;
  const double c = width + height;
  // Entries are indexed together with mirrorNames, so both must keep one order. The diagonals
  // reach width + height to each side of the centre.
  const std::array<SymmetryGuide, 4> lines{{
      {cx, 0, cx, double(height)},
      {0, cy, double(width), cy},
      {cx - c, cy - c, cx + c, cy + c},
      {cx - c, cy + c, cx + c, cy - c},
  }};
  for (std::size_t m = 0; m < mirrorNames.size(); ++m) {
    if (!groupHasMirror(*compiled, m)) continue;
    SymmetryGuide guide = lines[m];
    guide.derived = std::find(symmetry.mirrors.begin(), symmetry.mirrors.end(), mirrorNames[m]) ==
                    symmetry.mirrors.end();
    out.push_back(guide);
  }
  return out;
}

}  // namespace zek
