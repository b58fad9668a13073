#pragma once
// The handlers of the document ops (rows in document_rows.cpp).
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

// Sides of a canvas made or resized in the editor (files may hold larger ones).
inline constexpr int kMaxEditorCanvasSide = 200;

OpResult setDocMetaOp(OpEditor& editor, const Op& op);
OpResult setTileModeOp(OpEditor& editor, const Op& op);
OpResult resizeCanvasOp(OpEditor& editor, const Op& op);
OpResult scaleDocumentOp(OpEditor& editor, const Op& op);

}  // namespace zek
