// The timeline's tags, the document's meta data, the cel and layer clipboard and the layer
// copy dropped at another place.
#include <algorithm>

#include "controller/actions/action_ops.hpp"
#include "controller/editor_controller.hpp"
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

std::optional<EntityId> EditorController::addTag(const EntityId& fromFrameId,
                                                 const EntityId& toFrameId) {
  const Op op{{"op", "addTag"},
              {"name", freeName(attached_.doc().tags, "tag-")},
              {"fromFrameId", fromFrameId},
              {"toFrameId", toFrameId}};
  const OpResult result = applyOp(editor(), op);
  if (opOk(result)) sync();
  return opAnsweredId(result, "tagId");
}

std::optional<std::string> EditorController::renameTag(const EntityId& tagId,
                                                       const std::string& name) {
  return runOpAndSync({{"op", "setTag"}, {"tagId", tagId}, {"name", name}});
}

void EditorController::setTagDirection(const EntityId& tagId, const std::string& direction) {
  runOpAndSync({{"op", "setTag"}, {"tagId", tagId}, {"direction", direction}});
}

void EditorController::deleteTag(const EntityId& tagId) {
  runOpAndSync({{"op", "deleteTag"}, {"tagId", tagId}});
}

std::optional<std::string> EditorController::setDocMeta(const Json& meta) {
  const OpResult result = applyOp(editor(), Op{{"op", "setDocMeta"}, {"meta", meta}});
  if (auto error = opErrorText(result)) return error;
  const auto role = meta.find("role");
  const bool tileRole = role != meta.end() && role->is_string() && *role == "tile";
  if (tileRole && !attached_.doc().tile)
    applyOp(editor(), Op{{"op", "setTileMode"}, {"tile", "both"}});
  sync();  // the tile toggles follow the document
  return std::nullopt;
}

int EditorController::copyCelsToClipboard(const EntityId& layerId,
                                          const std::vector<EntityId>& frameIds) {
  auto record = captureCels(attached_.doc(), layerId, frameIds);
  if (!record) return 0;
  const int count = static_cast<int>(record->entries.size());
  setCelClipboard(std::move(*record));
  return count;
}

int EditorController::copyLayersToClipboard(const std::vector<EntityId>& layerIds) {
  auto record = captureLayers(attached_.doc(), layerIds);
  if (!record) return 0;
  const int count = static_cast<int>(record->layers.size());
  setCelClipboard(std::move(*record));
  return count;
}

std::optional<ClipboardAnswer> EditorController::pasteCelsFromClipboard(const EntityId& layerId,
                                                                        int startPosition) {
  const auto& slot = getCelClipboard();
  if (!slot || slot->kind != CelClipboard::Kind::Cels) return std::nullopt;
  bool changed = false;
  auto answer =
      pasteAnswer(planPasteCels(attached_.doc(), *slot, layerId, startPosition), editor(), changed);
  if (changed) sync();
  return answer;
}

std::optional<ClipboardAnswer> EditorController::pasteLayersFromClipboard(
    const std::optional<EntityId>& targetLayerId) {
  const auto& slot = getCelClipboard();
  if (!slot || slot->kind != CelClipboard::Kind::Layers) return std::nullopt;
  bool changed = false;
  auto answer =
      pasteAnswer(planPasteLayers(attached_.doc(), *slot, targetLayerId), editor(), changed);
  if (changed) sync();
  return answer;
}

// The duplicate and the move run on the document as they come and are recorded together;
// a refusal of either takes both back.
std::optional<std::string> EditorController::copyLayerTo(const EntityId& layerId, int position,
                                                         const std::optional<EntityId>& parentId) {
  CollectingOps collector(attached_.doc());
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
  editor().pushApplied(compositeCommand(collector.journal().takeCommands(), "copyLayerTo"));
  sync();
  return std::nullopt;
}

}  // namespace zek
