#pragma once
// The handlers of the layer ops (rows in layer_rows.cpp).
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

OpResult addLayerOp(OpEditor& editor, const Op& op);
OpResult duplicateLayerOp(OpEditor& editor, const Op& op);
OpResult deleteLayerOp(OpEditor& editor, const Op& op);
OpResult moveLayerOp(OpEditor& editor, const Op& op);
OpResult groupLayersOp(OpEditor& editor, const Op& op);
OpResult ungroupLayersOp(OpEditor& editor, const Op& op);
OpResult mergeLayersOp(OpEditor& editor, const Op& op);
OpResult setLayerClippedOp(OpEditor& editor, const Op& op);
OpResult setLayerOutlineOp(OpEditor& editor, const Op& op);
OpResult setLayerVisibleOp(OpEditor& editor, const Op& op);
OpResult setLayerLockedOp(OpEditor& editor, const Op& op);
OpResult setLayerAlphaLockedOp(OpEditor& editor, const Op& op);
OpResult setLayerOpacityOp(OpEditor& editor, const Op& op);
OpResult renameLayerOp(OpEditor& editor, const Op& op);
OpResult setLayerLabelOp(OpEditor& editor, const Op& op);
OpResult setLayerCollapsedOp(OpEditor& editor, const Op& op);

// {ok: true, changed: 0, layerId}.
OpResult layerIdResult(const EntityId& layerId, long long changed = 0);

}  // namespace zek
