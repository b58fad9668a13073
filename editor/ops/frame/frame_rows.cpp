#include "ops/op_rows.hpp"

// The frame, cel, tween-span and tag ops.
// An op without a handler answers that it is not available in this build yet.

namespace zek {

std::vector<OpSpec> frameOpRows() {
  using G = OpGroup;
  return {
      {41, "addFrame", G::Frame, {"afterFrameId", "durationMs"}, kRecorded},
      {42, "duplicateFrame", G::Frame, {"frameId"}, kRecorded},
      {43, "deleteFrame", G::Frame, {"frameId"}, kRecorded},
      {44, "moveFrame", G::Frame, {"frameId", "to"}, kRecorded},
      {45, "moveFrames", G::Frame, {"frameIds", "to"}, kRecorded},
      {46, "copyFrames", G::Frame, {"frameIds", "to"}, kRecorded},
      {47, "setFrameDuration", G::Frame, {"frameId", "durationMs"}, kInPlace},
      {48, "moveCels", G::Frame, {"layerId", "frameIds", "targetLayerId", "targetFrameIndex"}, kRecorded},
      {49, "copyCels", G::Frame, {"layerId", "frameIds", "targetLayerId", "targetFrameIndex"}, kRecorded},
      {50, "linkCels", G::Frame, {"layerId", "frameIds", "sourceFrameId"}, kRecorded},
      {51, "unlinkCels", G::Frame, {"layerId", "frameIds"}, kRecorded},
      {52, "generateInbetweens", G::Frame, {"layerId", "baseFrameId", "params", "count", "mask"}, kRecorded},
      {53, "addTweenSpan", G::Frame, {"layerId", "fromFrameId", "toFrameId", "deformerId", "params", "path", "wave", "easing"}, kRecorded},
      {54, "setTweenSpan", G::Frame, {"tweenId", "deformerId", "params", "path", "wave", "easing"}, kRecorded},
      {55, "bakeTweenSpan", G::Frame, {"tweenId"}, kRecorded},
      {56, "addTag", G::Frame, {"name", "fromFrameId", "toFrameId", "direction"}, kRecorded},
      {57, "setTag", G::Frame, {"tagId", "name", "fromFrameId", "toFrameId", "direction"}, kRecorded},
      {58, "deleteTag", G::Frame, {"tagId"}, kRecorded},
  };
}

}  // namespace zek
