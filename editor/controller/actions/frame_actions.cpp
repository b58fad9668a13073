// The frame actions of the timeline: frames, their durations, cel links and cel drops; and
// the one-op runner the action groups share.
#include <algorithm>

#include "controller/actions/action_ops.hpp"
#include "controller/editor_controller.hpp"
#include "core/history/frame_commands.hpp"
#include "core/util/rounding.hpp"
#include "ops/apply_op.hpp"

namespace zek {

namespace {

int framePosition(const Document& doc, const EntityId& frameId) {
  for (std::size_t i = 0; i < doc.frames.size(); ++i)
    if (doc.frames[i].id == frameId) return static_cast<int>(i);
  return -1;
}

EntityId frameAt(const Document& doc, int position) {
  if (doc.frames.empty()) return {};
  const int last = static_cast<int>(doc.frames.size()) - 1;
  return doc.frames[static_cast<std::size_t>(std::max(0, std::min(position, last)))].id;
}

}  // namespace

std::optional<std::string> EditorController::runOpAndSync(const Op& op) {
  auto refused = runOpRefusing(op);
  if (!refused) return std::nullopt;
  return std::move(refused->message);
}

std::optional<Failure> EditorController::runOpRefusing(const Op& op) {
  const OpResult result = applyOp(editor(), op);
  if (opOk(result)) sync();
  return opRefused(result);
}

void EditorController::setActiveFrame(const EntityId& frameId) {
  if (framePosition(attached_.doc(), frameId) < 0) return;
  attached_.frameId = frameId;
  sync();
}

void EditorController::addFrame(double durationMs) {
  const OpResult result = applyOp(
      editor(),
      Op{{"op", "addFrame"}, {"afterFrameId", attached_.frameId}, {"durationMs", durationMs}});
  if (auto id = opAnsweredId(result, "frameId")) attached_.frameId = *id;
  sync();
}

void EditorController::duplicateFrame(const std::optional<EntityId>& frameId) {
  const OpResult result = applyOp(
      editor(), Op{{"op", "duplicateFrame"}, {"frameId", frameId.value_or(attached_.frameId)}});
  if (auto id = opAnsweredId(result, "frameId")) attached_.frameId = *id;
  sync();
}

void EditorController::deleteFrame(const EntityId& frameId) {
  const int position = framePosition(attached_.doc(), frameId);
  if (!opOk(applyOp(editor(), Op{{"op", "deleteFrame"}, {"frameId", frameId}}))) return;
  if (frameId == attached_.frameId) attached_.frameId = frameAt(attached_.doc(), position);
  sync();
}

void EditorController::deleteFrames(const std::vector<EntityId>& frameIds) {
  const int position = framePosition(attached_.doc(), attached_.frameId);
  std::vector<Op> ops;
  for (const auto& id : frameIds) ops.push_back(Op{{"op", "deleteFrame"}, {"frameId", id}});
  if (!opOk(applyOps(editor(), ops))) return;
  const Document& doc = attached_.doc();
  if (framePosition(doc, attached_.frameId) < 0) attached_.frameId = frameAt(doc, position);
  sync();
}

void EditorController::moveFrame(const EntityId& frameId, int position) {
  applyOp(editor(), Op{{"op", "moveFrame"}, {"frameId", frameId}, {"to", position}});
  sync();
}

std::optional<Failure> EditorController::moveFrames(const std::vector<EntityId>& frameIds,
                                                    int position) {
  return runOpRefusing({{"op", "moveFrames"}, {"frameIds", frameIds}, {"to", position}});
}

void EditorController::setFrameDuration(const EntityId& frameId, double durationMs) {
  runOpAndSync({{"op", "setFrameDuration"}, {"frameId", frameId}, {"durationMs", durationMs}});
}

void EditorController::retimeFrames(double oldMs, double newMs) {
  newMs = std::clamp(roundHalfUp(newMs), 10.0, 10000.0);
  if (newMs == oldMs) return;
  std::vector<EntityId> ids;
  for (const Frame& f : attached_.doc().frames)
    if (f.durationMs == oldMs) ids.push_back(f.id);
  if (ids.empty()) return;
  // One step, so an undo gives every frame its old duration back.
  editor().apply(frameDurationsCommand(std::move(ids), oldMs, newMs));
  sync();
}

void EditorController::linkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  Op op{{"op", "linkCels"}, {"layerId", layerId}, {"frameIds", frameIds}};
  if (std::find(frameIds.begin(), frameIds.end(), attached_.frameId) != frameIds.end())
    op["sourceFrameId"] = attached_.frameId;
  runOpAndSync(op);
}

void EditorController::unlinkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  runOpAndSync({{"op", "unlinkCels"}, {"layerId", layerId}, {"frameIds", frameIds}});
}

std::optional<Failure> EditorController::dropCels(const CelDropSource& source,
                                                  const CelDropTarget& target, bool copy) {
  return runOpRefusing({{"op", copy ? "copyCels" : "moveCels"},
                        {"layerId", source.layerId},
                        {"frameIds", source.frameIds},
                        {"targetLayerId", target.layerId},
                        {"targetFrameIndex", target.frameIndex}});
}

std::optional<Failure> EditorController::copyFramesTo(const std::vector<EntityId>& frameIds,
                                                      int position) {
  return runOpRefusing({{"op", "copyFrames"}, {"frameIds", frameIds}, {"to", position}});
}

}  // namespace zek
