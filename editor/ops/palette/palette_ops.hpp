#pragma once
// The handlers of the palette, variant and ramp ops (rows in palette_rows.cpp).
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

OpResult setPaletteColorOp(OpEditor& editor, const Op& op);
OpResult addPaletteColorOp(OpEditor& editor, const Op& op);
OpResult importPaletteOp(OpEditor& editor, const Op& op);
OpResult removePaletteColorOp(OpEditor& editor, const Op& op);
OpResult movePaletteColorOp(OpEditor& editor, const Op& op);
OpResult setPaletteColorNameOp(OpEditor& editor, const Op& op);
OpResult placePaletteColorOp(OpEditor& editor, const Op& op);
OpResult sortPaletteColorsOp(OpEditor& editor, const Op& op);
OpResult setPaletteGridColsOp(OpEditor& editor, const Op& op);
OpResult setPaletteGridRowsOp(OpEditor& editor, const Op& op);
OpResult addVariantOp(OpEditor& editor, const Op& op);
OpResult setVariantOp(OpEditor& editor, const Op& op);
OpResult deleteVariantOp(OpEditor& editor, const Op& op);
OpResult setVariantColorOp(OpEditor& editor, const Op& op);
OpResult shiftVariantColorsOp(OpEditor& editor, const Op& op);
OpResult addRampOp(OpEditor& editor, const Op& op);
OpResult setRampOp(OpEditor& editor, const Op& op);
OpResult deleteRampOp(OpEditor& editor, const Op& op);
OpResult setRampCycleOp(OpEditor& editor, const Op& op);

}  // namespace zek
