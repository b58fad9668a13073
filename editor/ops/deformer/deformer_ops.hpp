#pragma once
// The deformer op handlers: warps of one cel and the saved-deformer library.
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

OpResult meshWarpLayerOp(OpEditor& editor, const Op& op);
OpResult bezierMeshWarpLayerOp(OpEditor& editor, const Op& op);
OpResult puppetWarpLayerOp(OpEditor& editor, const Op& op);
OpResult freeTransformLayerOp(OpEditor& editor, const Op& op);
OpResult applyDeformerOp(OpEditor& editor, const Op& op);
OpResult applyDeformerTweenOp(OpEditor& editor, const Op& op);

OpResult saveDeformerOp(OpEditor& editor, const Op& op);
OpResult deleteDeformerOp(OpEditor& editor, const Op& op);
OpResult renameDeformerOp(OpEditor& editor, const Op& op);
OpResult duplicateDeformerOp(OpEditor& editor, const Op& op);

}  // namespace zek
