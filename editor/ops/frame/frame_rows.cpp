/*
 * Builds the table that ties each op name to its handler, together with its number, group,
 * parameter names and the way its change is kept. The handlers are declared in frame_ops.hpp, and
 * the table holds only their addresses, so a new op needs both a declaration there and a row here.
 */
#include "ops/frame/frame_ops.hpp"
#include "ops/op_rows.hpp"

// The frame, cel, tween-span and tag ops.

namespace zek {

// Returns a new vector on each call, so the caller owns the rows. The numbers run from 41 to 58
// without a gap or a repeat.
std::vector<OpSpec> frameOpRows() {
  using G = OpGroup;
  // The parameter names must match the keys the handlers look up, as readDrop does with
  // "targetFrameIndex". Optional ones are listed like the rest: addFrame works without either of
  // its two.
  return {
      {41, "addFrame", G::Frame, {"afterFrameId", "durationMs"}, kRecorded, &addFrameOp},
      {42, "duplicateFrame", G::Frame, {"frameId"}, kRecorded, &duplicateFrameOp},
      {43, "deleteFrame", G::Frame, {"frameId"}, kRecorded, &deleteFrameOp},
      {44, "moveFrame", G::Frame, {"frameId", "to"}, kRecorded, &moveFrameOp},
      {45, "moveFrames", G::Frame, {"frameIds", "to"}, kRecorded, &moveFramesOp},
      {46, "copyFrames", G::Frame, {"frameIds", "to"}, kRecorded, &copyFramesOp},
      {47, "setFrameDuration", G::Frame, {"frameId", "durationMs"}, kInPlace, &setFrameDurationOp},
      {48,
       "moveCels",
       G::Frame,
       {"layerId", "frameIds", "targetLayerId", "targetFrameIndex"},
       kRecorded,
       &moveCelsOp},
      {49,
       "copyCels",
       G::Frame,
       {"layerId", "frameIds", "targetLayerId", "targetFrameIndex"},
       kRecorded,
       &copyCelsOp},
      {50, "linkCels", G::Frame, {"layerId", "frameIds", "sourceFrameId"}, kRecorded, &linkCelsOp},
      {51, "unlinkCels", G::Frame, {"layerId", "frameIds"}, kRecorded, &unlinkCelsOp},
      {52,
       "generateInbetweens",
       G::Frame,
       {"layerId", "baseFrameId", "params", "count", "mask"},
       kRecorded,
       &generateInbetweensOp},
      {53,
       "addTweenSpan",
       G::Frame,
       {"layerId", "fromFrameId", "toFrameId", "deformerId", "params", "path", "wave", "easing"},
       kRecorded,
       &addTweenSpanOp},
      {54,
       "setTweenSpan",
       G::Frame,
       {"tweenId", "deformerId", "params", "path", "wave", "easing"},
       kRecorded,
       &setTweenSpanOp},
      {55, "bakeTweenSpan", G::Frame, {"tweenId"}, kRecorded, &bakeTweenSpanOp},
      {56,
       "addTag",
       G::Frame,
       {"name", "fromFrameId", "toFrameId", "direction"},
       kRecorded,
       &addTagOp},
      {57,
       "setTag",
       G::Frame,
       {"tagId", "name", "fromFrameId", "toFrameId", "direction"},
       kRecorded,
       &setTagOp},
      {58, "deleteTag", G::Frame, {"tagId"}, kRecorded, &deleteTagOp},
  };
}

}  // namespace zek
