#pragma once
#include <optional>
#include <vector>

#include "core/color/palette.hpp"

namespace zek {

// The variant's new colour list after shifting the listed indices in Okhsl by dh degrees of
// hue and ds, dl percentage points of saturation and lightness; each colour keeps its alpha.
// An index stays inheriting when the shift leaves its colour as it was.
std::vector<std::optional<ColorValue>> shiftedVariantColors(const Palette& palette,
                                                            const PaletteVariant& variant,
                                                            const std::vector<int>& indices,
                                                            double dh, double ds, double dl);

}  // namespace zek
