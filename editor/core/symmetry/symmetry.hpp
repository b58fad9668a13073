#pragma once
// The document's drawing symmetry: construction, the parity nudge, compiling and guide lines.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/document.hpp"
#include "core/symmetry/compiled_symmetry.hpp"

namespace zek {

// Axes through the canvas centre, no mirrors.
Symmetry centredSymmetry(int width, int height);

bool hasMirrors(const std::optional<Symmetry>& symmetry);

// With a diagonal mirror and axes of mixed parity, by2 moves by one (up when it stays within
// 2·height, else down) so that the diagonals are kept; otherwise unchanged.
Symmetry normalizeSymmetryParity(Symmetry symmetry, int height);

CompiledSymmetryPtr compileSymmetry(const Symmetry& symmetry);
CompiledSymmetryPtr compileSymmetry(const std::optional<Symmetry>& symmetry);

struct SymmetryGuide {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool derived = false;  // its mirror only arises from combining the chosen ones
  friend bool operator==(const SymmetryGuide&, const SymmetryGuide&) = default;
};

// One line per mirror of the compiled group, in canonical mirror order.
std::vector<SymmetryGuide> symmetryGuides(const Symmetry& symmetry, int width, int height);

}  // namespace zek
