#include "ops/op_rows.hpp"

// The palette, variant and ramp ops.
// An op without a handler answers that it is not available in this build yet.

namespace zek {

std::vector<OpSpec> paletteOpRows() {
  using G = OpGroup;
  return {
      {59, "setPaletteColor", G::Palette, {"index", "color"}, kRecorded},
      {60, "addPaletteColor", G::Palette, {"color"}, kRecorded},
      {61, "removePaletteColor", G::Palette, {"index", "onUsed"}, kRecorded},
      {62, "movePaletteColor", G::Palette, {"from", "to"}, kRecorded},
      {63, "importPalette", G::Palette, {"colors", "names"}, kRecorded},
      {64, "setPaletteColorName", G::Palette, {"index", "name"}, kInPlace},
      {65, "placePaletteColor", G::Palette, {"index", "cell"}, kInPlace},
      {66, "sortPaletteColors", G::Palette, {"indices", "by"}, kInPlace},
      {67, "setPaletteGridCols", G::Palette, {"cols"}, kInPlace},
      {68, "setPaletteGridRows", G::Palette, {"rows"}, kInPlace},
      {69, "addVariant", G::Palette, {"name", "from"}, kInPlace},
      {70, "setVariant", G::Palette, {"variantId", "name", "order"}, kInPlace},
      {71, "deleteVariant", G::Palette, {"variantId"}, kInPlace},
      {72, "setVariantColor", G::Palette, {"variantId", "index", "color"}, kRecorded},
      {73, "shiftVariantColors", G::Palette, {"variantId", "target", "dh", "ds", "dl"}, kRecorded},
      {74, "addRamp", G::Palette, {"name", "indices"}, kInPlace},
      {75, "setRamp", G::Palette, {"rampId", "name", "indices"}, kInPlace},
      {76, "deleteRamp", G::Palette, {"rampId"}, kInPlace},
      {77, "setRampCycle", G::Palette, {"rampId", "cycle"}, kInPlace},
  };
}

}  // namespace zek
