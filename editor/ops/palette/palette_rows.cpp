#include "ops/op_rows.hpp"
#include "ops/palette/palette_ops.hpp"

// The palette, variant and ramp ops.

namespace zek {

std::vector<OpSpec> paletteOpRows() {
  using G = OpGroup;
  return {
      {59, "setPaletteColor", G::Palette, {"index", "color"}, kRecorded, &setPaletteColorOp},
      {60, "addPaletteColor", G::Palette, {"color"}, kRecorded, &addPaletteColorOp},
      {61, "removePaletteColor", G::Palette, {"index", "onUsed"}, kRecorded, &removePaletteColorOp},
      {62, "movePaletteColor", G::Palette, {"from", "to"}, kRecorded, &movePaletteColorOp},
      {63, "importPalette", G::Palette, {"colors", "names"}, kRecorded, &importPaletteOp},
      {64, "setPaletteColorName", G::Palette, {"index", "name"}, kInPlace, &setPaletteColorNameOp},
      {65, "placePaletteColor", G::Palette, {"index", "cell"}, kInPlace, &placePaletteColorOp},
      {66, "sortPaletteColors", G::Palette, {"indices", "by"}, kInPlace, &sortPaletteColorsOp},
      {67, "setPaletteGridCols", G::Palette, {"cols"}, kInPlace, &setPaletteGridColsOp},
      {68, "setPaletteGridRows", G::Palette, {"rows"}, kInPlace, &setPaletteGridRowsOp},
      {69, "addVariant", G::Palette, {"name", "from"}, kInPlace, &addVariantOp},
      {70, "setVariant", G::Palette, {"variantId", "name", "order"}, kInPlace, &setVariantOp},
      {71, "deleteVariant", G::Palette, {"variantId"}, kInPlace, &deleteVariantOp},
      {72,
       "setVariantColor",
       G::Palette,
       {"variantId", "index", "color"},
       kRecorded,
       &setVariantColorOp},
      {73,
       "shiftVariantColors",
       G::Palette,
       {"variantId", "target", "dh", "ds", "dl"},
       kRecorded,
       &shiftVariantColorsOp},
      {74, "addRamp", G::Palette, {"name", "indices"}, kInPlace, &addRampOp},
      {75, "setRamp", G::Palette, {"rampId", "name", "indices"}, kInPlace, &setRampOp},
      {76, "deleteRamp", G::Palette, {"rampId"}, kInPlace, &deleteRampOp},
      {77, "setRampCycle", G::Palette, {"rampId", "cycle"}, kInPlace, &setRampCycleOp},
  };
}

}  // namespace zek
