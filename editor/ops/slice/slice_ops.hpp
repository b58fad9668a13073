#pragma once
// The handlers of the slice and saved-selection ops (rows in slice_rows.cpp).
#include "ops/named_records.hpp"
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

OpResult addSliceOp(OpEditor& editor, const Op& op);
OpResult setSliceOp(OpEditor& editor, const Op& op);
OpResult deleteSliceOp(OpEditor& editor, const Op& op);
OpResult saveSelectionOp(OpEditor& editor, const Op& op);
OpResult renameSelectionOp(OpEditor& editor, const Op& op);
OpResult deleteSelectionOp(OpEditor& editor, const Op& op);

}  // namespace zek
