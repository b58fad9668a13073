// Ops that insert frames (a new blank frame, a duplicate, copies of a block) and the frame
// duration.
#include <unordered_map>

#include "core/history/frame_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/spans.hpp"
#include "core/util/ids.hpp"
#include "core/util/rounding.hpp"
#include "ops/frame/frame_ops.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

// A finite number in 10..10000 ms.
std::optional<double> durationParam(const Json* value) {
  auto ms = asFinite(value);
  // Both limits are allowed: 10 and 10000 pass, 9.9 does not.
  if (!ms || *ms < 10 || *ms > 10000) return std::nullopt;
  return ms;
}

}  // namespace

// Both parameters are optional: the duration defaults to 100 ms and the position to the end of the
// document.
OpResult addFrameOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  double duration = 100;
  if (const Json* given = givenParam(args, "durationMs")) {
    auto ms = durationParam(given);
    if (!ms) return opFailure(opRefusal(M::InvalidDuration, {shown(given)}));
    duration = *ms;
  }
  const Json* after = givenParam(args, "afterFrameId");
  // frameParamIndex gives -1 for a value that is not text, which would append the frame without a
  // word, so a wrong type is refused first.
  if (after && !after->is_string())
    return opFailure(opRefusal(M::BadParams, {"afterFrameId", "addFrame", "a frame id"}));
  const int at = frameParamIndex(doc, after);
  // With 4 frames, the frame at index 1 gives position 2. No id, or a text that matches no frame,
  // gives position 4, the end.
  const int position = at < 0 ? static_cast<int>(doc.frames.size()) : at + 1;
  const Frame frame{newId("frame"), duration};
  auto step = insertFramesStep(editor, addFrameCommand(frame, {}, position), {frame}, {}, position,
                               "addFrame");
  if (!step) return opFailure(step.failure());
  return successWith(0, "frameId", frame.id);
}

// The copy goes directly behind its source with the same duration. Each cel gets its own pixel
// buffer, so painting on the copy does not reach the source frame.
OpResult duplicateFrameOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  const int at = frameParamIndex(doc, args.get("frameId"));
  if (at < 0) return opFailure(unknownFrameMessage(args.get("frameId")));
  // This refers into the document's frame list, so it is read only before the insertion, which
  // changes that list.
  const Frame& source = doc.frames[static_cast<std::size_t>(at)];
  const Frame frame{newId("frame"), source.durationMs};
  std::vector<Cel> cels;
  for (const Layer& layer : doc.layers) {
    if (const Cel* cel = getCel(doc, layer.id, source.id))
      cels.push_back(makeCel(layer.id, frame.id, copyOfPixels(doc, *cel)));
  }
  // The command and the span rendering receive the same frame and cels, so both work with the same
  // new ids.
  auto step = insertFramesStep(editor, addFrameCommand(frame, cels, at + 1), {frame}, cels, at + 1,
                               "duplicateFrame");
  if (!step) return opFailure(step.failure());
  return successWith(0, "frameId", frame.id);
}

// Copies a contiguous block in document order, whatever order the ids were given in. Unlike a
// move, the target may lie inside the block, since the originals stay where they are.
OpResult copyFramesOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto block = frameBlock(doc, args.get("frameIds"), opMessage(M::NeedsFrameIds, {"copyFrames"}));
  if (!block) return opFailure(block.failure());
  const auto to = asInt(args.get("to"));
  // The target is a gap between frames, so the frame count is valid and means the end.
  if (!to || *to < 0 || *to > static_cast<int>(doc.frames.size()))
    return opFailure(opRefusal(M::CopyTargetOutOfRange, {shown(args.get("to"))}));
  std::vector<Frame> frames;
  for (int i = block->first; i <= block->last; ++i)
    frames.push_back({newId("frame"), doc.frames[static_cast<std::size_t>(i)].durationMs});
  // One new picture per source image, so links inside the block survive among the copies.
  std::unordered_map<EntityId, std::pair<EntityId, IndexBuffer>> copies;
  std::vector<Cel> cels;
  for (const Layer& layer : doc.layers) {
    if (isGroup(layer)) continue;
    // The index is an offset that serves both lists: `block->first + i` is the source frame and
    // `frames[i]` its copy.
    for (int i = 0; i < block->size(); ++i) {
      const Cel* cel =
          getCel(doc, layer.id, doc.frames[static_cast<std::size_t>(block->first + i)].id);
      if (!cel) continue;
      // If frames 2 and 4 of the block share an image, the first one met creates the new image and
      // the second reuses it. Links to frames outside the block are not carried over.
      auto [it, fresh] = copies.try_emplace(cel->imageId);
      if (fresh) it->second = {newId("image"), copyOfPixels(doc, *cel)};
      cels.push_back(
          {layer.id, frames[static_cast<std::size_t>(i)].id, it->second.first, it->second.second});
    }
  }
  auto step = insertFramesStep(editor, addFramesCommand(frames, cels, *to), frames, cels, *to,
                               "copyFrames");
  if (!step) return opFailure(step.failure());
  // frameBlock refuses an empty list, so there is at least one new frame to name.
  return successWith(0, "frameId", frames.front().id);
}

// Writes straight into the document instead of applying a command, so the frames part is announced
// before anything else happens.
OpResult setFrameDurationOp(OpEditor& editor, const Op& op) {
  editor.changingInPlace(DocumentPart::Frames);
  const OpArgs args(op);
  Document& doc = editor.doc();
  const int at = frameParamIndex(doc, args.get("frameId"));
  if (at < 0) return opFailure(unknownFrameMessage(args.get("frameId")));
  auto ms = durationParam(args.get("durationMs"));
  if (!ms) return opFailure(opRefusal(M::InvalidDuration, {shown(args.get("durationMs"))}));
  // Rounding comes after the range check and cannot leave the range, as both limits are whole
  // numbers: 10.4 becomes 10.
  doc.frames[static_cast<std::size_t>(at)].durationMs = roundHalfUp(*ms);
  return opSuccess(0);
}

}  // namespace zek
