#pragma once
// The pixel ops: the twelve ops that change the index buffer of one cel.
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

OpResult applyPixelOp(OpEditor& editor, const Op& op);

}  // namespace zek
