/*
 * Gives the handlers one shared signature, an editor to work on and an op to read, so frameOpRows
 * can store their addresses in its table. The outcome, refusal or success, comes back as the
 * OpResult.
 */
#pragma once
// The handlers of the frame, cel, tween-span and tag ops (rows in frame_rows.cpp).
#include "ops/op_editor.hpp"
#include "ops/op_result.hpp"

namespace zek {

OpResult addFrameOp(OpEditor& editor, const Op& op);
OpResult duplicateFrameOp(OpEditor& editor, const Op& op);
OpResult deleteFrameOp(OpEditor& editor, const Op& op);
OpResult moveFrameOp(OpEditor& editor, const Op& op);
OpResult moveFramesOp(OpEditor& editor, const Op& op);
OpResult copyFramesOp(OpEditor& editor, const Op& op);
// Changes the document directly, which is why its row is marked kInPlace where the others are
// kRecorded.
OpResult setFrameDurationOp(OpEditor& editor, const Op& op);
OpResult moveCelsOp(OpEditor& editor, const Op& op);
OpResult copyCelsOp(OpEditor& editor, const Op& op);
OpResult linkCelsOp(OpEditor& editor, const Op& op);
OpResult unlinkCelsOp(OpEditor& editor, const Op& op);
OpResult generateInbetweensOp(OpEditor& editor, const Op& op);
OpResult addTweenSpanOp(OpEditor& editor, const Op& op);
OpResult setTweenSpanOp(OpEditor& editor, const Op& op);
OpResult bakeTweenSpanOp(OpEditor& editor, const Op& op);
OpResult addTagOp(OpEditor& editor, const Op& op);
OpResult setTagOp(OpEditor& editor, const Op& op);
OpResult deleteTagOp(OpEditor& editor, const Op& op);

}  // namespace zek
