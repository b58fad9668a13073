// The layer actions that add, remove, move, group and merge layers.
#include "controller/actions/action_ops.hpp"
#include "controller/editor_controller.hpp"
#include "core/history/layer_commands.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/planned_pixels.hpp"
#include "core/util/ids.hpp"
#include "ops/apply_op.hpp"
#include "ops/layer/layer_tree_edit.hpp"
#include "ops/op_work.hpp"

namespace zek {

namespace {

Op parentOf(Op op, const Document& doc, const EntityId& activeLayerId) {
  const Layer* active = findLayer(doc, activeLayerId);
  if (active && active->parentId) op["parentId"] = *active->parentId;
  return op;
}

}  // namespace

std::optional<Failure> EditorController::placeNewLayer(Layer layer, std::vector<Cel> cels,
                                                       std::vector<EditCommand> before,
                                                       const char* stepName) {
  const PlannedPixels planned = plannedPixelsWith(attached_.doc(), layer);
  if (planned.bytes > kMaxDocumentPixelBytes) return pixelBudgetRefusal(stepName, planned);
  const LayerPlace place = newLayerPlace(attached_.doc(), attached_.layerId);
  layer.parentId = place.parentId;
  const EntityId id = layer.id;
  EditCommand add = addLayerCommand(std::move(layer), std::move(cels), place.index);
  if (before.empty()) {
    editor().apply(std::move(add));
  } else {
    before.push_back(std::move(add));
    editor().apply(compositeCommand(std::move(before), stepName));
  }
  attached_.layerId = id;
  sync();
  return std::nullopt;
}

void EditorController::makeActiveOnSuccess(const OpResult& result) {
  if (auto id = opAnsweredId(result, "layerId")) attached_.layerId = *id;
  if (opOk(result)) sync();
}

std::optional<Failure> EditorController::addLayer() {
  Layer layer;
  layer.id = newId("layer");
  layer.name = layers_.nextLayerName(attached_.doc());
  return placeNewLayer(std::move(layer), {}, {}, "addLayer");
}

void EditorController::addGroup() {
  const Op op =
      parentOf({{"op", "addLayer"}, {"kind", "group"}}, attached_.doc(), attached_.layerId);
  makeActiveOnSuccess(applyOp(editor(), op));
}

std::optional<Failure> EditorController::addTerrainLayer(const TerrainSettings& terrain) {
  const Op settings{{"tile", terrain.tile},
                    {"baseLayerId", terrain.baseLayerId},
                    {"baseX", terrain.baseX},
                    {"baseY", terrain.baseY}};
  const Op op = parentOf({{"op", "addLayer"}, {"kind", "terrain"}, {"terrain", settings}},
                         attached_.doc(), attached_.layerId);
  const OpResult result = applyOp(editor(), op);
  makeActiveOnSuccess(result);
  return opRefused(result);
}

void EditorController::deleteLayer(const EntityId& layerId) {
  const Document& doc = attached_.doc();
  const Layer* layer = findLayer(doc, layerId);
  if (doc.layers.size() <= 1 || !layer) return;
  const int position = layerIndex(doc, layerId);
  bool activeGone = false;
  for (const Layer* l : layerSubtree(doc, *layer))
    activeGone = activeGone || l->id == attached_.layerId;
  if (!opOk(applyOp(editor(), Op{{"op", "deleteLayer"}, {"layerId", layerId}}))) return;
  if (activeGone) {
    const auto& layers = attached_.doc().layers;
    const auto at = static_cast<std::size_t>(position);
    attached_.layerId = at < layers.size() ? layers[at].id : layers.back().id;
  }
  sync();
}

void EditorController::duplicateLayer(const EntityId& layerId) {
  if (!findLayer(attached_.doc(), layerId)) return;
  makeActiveOnSuccess(applyOp(editor(), Op{{"op", "duplicateLayer"}, {"layerId", layerId}}));
}

// Swaps flat-list neighbours only when that keeps the tree: both plain layers under the same
// parent. Anything else (a group, another group's child) would tear a subtree apart.
void EditorController::moveLayer(const EntityId& layerId, std::string_view direction) {
  const Document& doc = attached_.doc();
  const int i = layerIndex(doc, layerId);
  if (i < 0) return;
  const int j = direction == "up" ? i + 1 : direction == "down" ? i - 1 : i;
  if (j == i || j < 0 || j >= static_cast<int>(doc.layers.size())) return;
  const Layer& a = doc.layers[static_cast<std::size_t>(i)];
  const Layer& b = doc.layers[static_cast<std::size_t>(j)];
  if (isGroup(a) || isGroup(b) || a.parentId != b.parentId) return;
  editor().apply(swapLayersCommand(i, j));
  sync();
}

void EditorController::moveLayerTo(const EntityId& layerId, int position,
                                   const std::optional<EntityId>& parentId) {
  if (!findLayer(attached_.doc(), layerId)) return;
  Op op{{"op", "moveLayer"}, {"layerId", layerId}, {"to", position}};
  op["parentId"] = parentId ? Op(*parentId) : Op(nullptr);
  if (opOk(applyOp(editor(), op))) sync();
}

void EditorController::groupLayers(const std::vector<EntityId>& layerIds) {
  if (layerIds.empty()) return;
  makeActiveOnSuccess(applyOp(editor(), Op{{"op", "groupLayers"}, {"layerIds", layerIds}}));
}

void EditorController::ungroupLayers(const EntityId& groupId) {
  if (!findLayer(attached_.doc(), groupId)) return;
  if (opOk(applyOp(editor(), Op{{"op", "ungroupLayers"}, {"groupId", groupId}}))) sync();
}

void EditorController::mergeLayers(const std::vector<EntityId>& layerIds) {
  if (layerIds.empty()) return;
  makeActiveOnSuccess(applyOp(editor(), Op{{"op", "mergeLayers"}, {"layerIds", layerIds}}));
}

void EditorController::setActiveLayer(const EntityId& layerId) {
  if (!findLayer(attached_.doc(), layerId) || layerId == attached_.layerId) return;
  attached_.layerId = layerId;
  if (tools_.tile() && tileScope() != "all") republish();  // the rings follow the layer
}

}  // namespace zek
