#pragma once
#include "core/color/palette.hpp"

namespace zek {

// First index whose base colour equals the value, or -1.
int exactColorIndex(const Palette& palette, ColorValue value);
// First index whose effective colour under the variant equals the value, or -1.
int exactColorIndexInVariant(const Palette& palette, const PaletteVariant* variant,
                             ColorValue value);
// Index of the closest base colour by squared RGBA distance, from 1 upwards (first wins a
// tie); 0 for a transparent value or a palette holding only the transparent slot.
int nearestColorIndex(const Palette& palette, ColorValue value);
// The colour's index, appending it to the base colours in place when absent (no name, in the
// tray); -1 when the palette is full. Not an undo step.
int findOrAddColor(Palette& palette, ColorValue value);

}  // namespace zek
