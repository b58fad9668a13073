// The frame actions of the timeline: frames, their durations, cel links and cel drops.
#include <algorithm>

#include "controller/actions/action_ops.hpp"
#include "controller/actions/frame_actions.hpp"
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

void FrameActions::addFrame(double durationMs) {
  const OpResult result = applyOp(host_.editor(), Op{{"op", "addFrame"},
                                                     {"afterFrameId", host_.attached().frameId},
                                                     {"durationMs", durationMs}});
  if (auto id = opAnsweredId(result, "frameId")) host_.attached().frameId = *id;
  host_.sync();
}

void FrameActions::duplicateFrame(const std::optional<EntityId>& frameId) {
  const OpResult result = applyOp(
      host_.editor(),
      Op{{"op", "duplicateFrame"}, {"frameId", frameId.value_or(host_.attached().frameId)}});
  if (auto id = opAnsweredId(result, "frameId")) host_.attached().frameId = *id;
  host_.sync();
}

void FrameActions::deleteFrame(const EntityId& frameId) {
  const int position = framePosition(host_.attached().doc(), frameId);
  if (!opOk(applyOp(host_.editor(), Op{{"op", "deleteFrame"}, {"frameId", frameId}}))) return;
  if (frameId == host_.attached().frameId)
    host_.attached().frameId = frameAt(host_.attached().doc(), position);
  host_.sync();
}

void FrameActions::deleteFrames(const std::vector<EntityId>& frameIds) {
  const int position = framePosition(host_.attached().doc(), host_.attached().frameId);
  std::vector<Op> ops;
  for (const auto& id : frameIds) ops.push_back(Op{{"op", "deleteFrame"}, {"frameId", id}});
  if (!opOk(applyOps(host_.editor(), ops))) return;
  const Document& doc = host_.attached().doc();
  if (framePosition(doc, host_.attached().frameId) < 0)
    host_.attached().frameId = frameAt(doc, position);
  host_.sync();
}

void FrameActions::moveFrame(const EntityId& frameId, int position) {
  applyOp(host_.editor(), Op{{"op", "moveFrame"}, {"frameId", frameId}, {"to", position}});
  host_.sync();
}

std::optional<Failure> FrameActions::moveFrames(const std::vector<EntityId>& frameIds,
                                                int position) {
  return host_.runOpRefusing({{"op", "moveFrames"}, {"frameIds", frameIds}, {"to", position}});
}

void FrameActions::setFrameDuration(const EntityId& frameId, double durationMs) {
  host_.runOpAndSync(
      {{"op", "setFrameDuration"}, {"frameId", frameId}, {"durationMs", durationMs}});
}

void FrameActions::retimeFrames(double oldMs, double newMs) {
  newMs = std::clamp(roundHalfUp(newMs), 10.0, 10000.0);
  if (newMs == oldMs) return;
  std::vector<EntityId> ids;
  for (const Frame& f : host_.attached().doc().frames)
    if (f.durationMs == oldMs) ids.push_back(f.id);
  if (ids.empty()) return;
  // One step, so an undo gives every frame its old duration back.
  host_.editor().apply(frameDurationsCommand(std::move(ids), oldMs, newMs));
  host_.sync();
}

void FrameActions::linkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  Op op{{"op", "linkCels"}, {"layerId", layerId}, {"frameIds", frameIds}};
  if (std::find(frameIds.begin(), frameIds.end(), host_.attached().frameId) != frameIds.end())
    op["sourceFrameId"] = host_.attached().frameId;
  host_.runOpAndSync(op);
}

void FrameActions::unlinkCels(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  host_.runOpAndSync({{"op", "unlinkCels"}, {"layerId", layerId}, {"frameIds", frameIds}});
}

std::optional<Failure> FrameActions::dropCels(const CelDropSource& source,
                                              const CelDropTarget& target, bool copy) {
  return host_.runOpRefusing({{"op", copy ? "copyCels" : "moveCels"},
                              {"layerId", source.layerId},
                              {"frameIds", source.frameIds},
                              {"targetLayerId", target.layerId},
                              {"targetFrameIndex", target.frameIndex}});
}

std::optional<Failure> FrameActions::copyFramesTo(const std::vector<EntityId>& frameIds,
                                                  int position) {
  return host_.runOpRefusing({{"op", "copyFrames"}, {"frameIds", frameIds}, {"to", position}});
}

}  // namespace zek
