#pragma once
// The handlers of the terrain ops (rows in terrain_rows.cpp).
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

OpResult setTerrainBaseOp(OpEditor& editor, const Op& op);
OpResult paintTerrainOp(OpEditor& editor, const Op& op);
OpResult bakeTerrainLayerOp(OpEditor& editor, const Op& op);

}  // namespace zek
