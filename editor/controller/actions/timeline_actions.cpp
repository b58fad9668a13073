// The timeline's tags and tween spans (frame actions), the cel and layer clipboard (frame and layer
// actions) and the layer copy dropped at another place (layer actions).
#include <algorithm>

#include "controller/actions/action_ops.hpp"
#include "controller/actions/frame_actions.hpp"
#include "controller/actions/layer_actions.hpp"
#include "core/model/layer_tree.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"
#include "ops/clipboard/cel_clipboard_ops.hpp"

namespace zek {

namespace {

std::optional<ClipboardAnswer> pasteAnswer(Result<ClipboardPastePlan> plan, DocumentEditor& editor,
                                           bool& changed) {
  if (!plan) return ClipboardAnswer{plan.failure(), 0, 0};
  changed = plan->command.has_value();
  if (plan->command) editor.apply(std::move(*plan->command));
  return ClipboardAnswer{std::nullopt, plan->count, plan->framesAdded};
}

}  // namespace

std::optional<EntityId> FrameActions::addTag(const EntityId& fromFrameId,
                                             const EntityId& toFrameId) {
  const Op op{{"op", "addTag"},
              {"name", freeName(host_.attached().doc().tags, "tag-")},
              {"fromFrameId", fromFrameId},
              {"toFrameId", toFrameId}};
  const OpResult result = applyOp(host_.editor(), op);
  if (opOk(result)) host_.sync();
  return opAnsweredId(result, "tagId");
}

std::optional<std::string> FrameActions::renameTag(const EntityId& tagId, const std::string& name) {
  return host_.runOpAndSync({{"op", "setTag"}, {"tagId", tagId}, {"name", name}});
}

void FrameActions::setTagDirection(const EntityId& tagId, const std::string& direction) {
  host_.runOpAndSync({{"op", "setTag"}, {"tagId", tagId}, {"direction", direction}});
}

void FrameActions::deleteTag(const EntityId& tagId) {
  host_.runOpAndSync({{"op", "deleteTag"}, {"tagId", tagId}});
}

int FrameActions::copyCelsToClipboard(const EntityId& layerId,
                                      const std::vector<EntityId>& frameIds) {
  auto record = captureCels(host_.attached().doc(), layerId, frameIds);
  if (!record) return 0;
  const int count = static_cast<int>(record->entries.size());
  setCelClipboard(std::move(*record));
  return count;
}

int LayerActions::copyLayersToClipboard(const std::vector<EntityId>& layerIds) {
  auto record = captureLayers(host_.attached().doc(), layerIds);
  if (!record) return 0;
  const int count = static_cast<int>(record->layers.size());
  setCelClipboard(std::move(*record));
  return count;
}

std::optional<ClipboardAnswer> FrameActions::pasteCelsFromClipboard(const EntityId& layerId,
                                                                    int startPosition) {
  const auto& slot = getCelClipboard();
  if (!slot || slot->kind != CelClipboard::Kind::Cels) return std::nullopt;
  bool changed = false;
  auto answer = pasteAnswer(planPasteCels(host_.attached().doc(), *slot, layerId, startPosition),
                            host_.editor(), changed);
  if (changed) host_.sync();
  return answer;
}

std::optional<ClipboardAnswer> LayerActions::pasteLayersFromClipboard(
    const std::optional<EntityId>& targetLayerId) {
  const auto& slot = getCelClipboard();
  if (!slot || slot->kind != CelClipboard::Kind::Layers) return std::nullopt;
  bool changed = false;
  auto answer = pasteAnswer(planPasteLayers(host_.attached().doc(), *slot, targetLayerId),
                            host_.editor(), changed);
  if (changed) host_.sync();
  return answer;
}

// The duplicate and the move run on the document as they come and are recorded together;
// a refusal of either takes both back.
std::optional<std::string> LayerActions::copyLayerTo(const EntityId& layerId, int position,
                                                     const std::optional<EntityId>& parentId) {
  CollectingOps collector(host_.attached().doc());
  OpResult result = applyOp(collector, Op{{"op", "duplicateLayer"}, {"layerId", layerId}});
  if (auto copy = opAnsweredId(result, "layerId")) {
    Op move{{"op", "moveLayer"}, {"layerId", *copy}, {"to", position}};
    move["parentId"] = parentId ? Op(*parentId) : Op(nullptr);
    result = applyOp(collector, move);
  }
  if (auto error = opErrorText(result)) {
    collector.journal().rollBack();
    return error;
  }
  host_.editor().pushApplied(compositeCommand(collector.journal().takeCommands(), "copyLayerTo"));
  host_.sync();
  return std::nullopt;
}

void FrameActions::bakeTweenSpan(const EntityId& tweenId) {
  if (!opErrorText(applyOp(host_.editor(), Op{{"op", "bakeTweenSpan"}, {"tweenId", tweenId}})))
    host_.sync();
}

void FrameActions::setTweenEasing(const EntityId& tweenId, const std::string& easing) {
  const Op op{{"op", "setTweenSpan"}, {"tweenId", tweenId}, {"easing", easing}};
  if (!opErrorText(applyOp(host_.editor(), op))) host_.sync();
}

}  // namespace zek
