// The layer actions that add, remove, move, group and merge layers.
#include "controller/actions/action_ops.hpp"
#include "controller/actions/layer_actions.hpp"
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

std::optional<Failure> LayerActions::placeNewLayer(Layer layer, std::vector<Cel> cels,
                                                   std::vector<EditCommand> before,
                                                   const char* stepName) {
  const PlannedPixels planned = plannedPixelsWith(host_.attached().doc(), layer);
  if (planned.bytes > kMaxDocumentPixelBytes) return pixelBudgetRefusal(stepName, planned);
  if (const std::size_t layers = host_.attached().doc().layers.size() + 1;
      layers > kMaxDocumentLayers)
    return layerLimitRefusal(stepName, layers);
  const LayerPlace place = newLayerPlace(host_.attached().doc(), host_.attached().layerId);
  layer.parentId = place.parentId;
  const EntityId id = layer.id;
  EditCommand add = addLayerCommand(std::move(layer), std::move(cels), place.index);
  if (before.empty()) {
    host_.editor().apply(std::move(add));
  } else {
    before.push_back(std::move(add));
    host_.editor().apply(compositeCommand(std::move(before), stepName));
  }
  host_.attached().layerId = id;
  host_.sync();
  return std::nullopt;
}

void LayerActions::makeActiveOnSuccess(const OpResult& result) {
  if (auto id = opAnsweredId(result, "layerId")) host_.attached().layerId = *id;
  if (opOk(result)) host_.sync();
}

std::optional<Failure> LayerActions::addLayer() {
  Layer layer;
  layer.id = newId("layer");
  layer.name = nextLayerName(host_.attached().doc());
  return placeNewLayer(std::move(layer), {}, {}, "addLayer");
}

void LayerActions::addGroup() {
  const Op op = parentOf({{"op", "addLayer"}, {"kind", "group"}}, host_.attached().doc(),
                         host_.attached().layerId);
  makeActiveOnSuccess(applyOp(host_.editor(), op));
}

std::optional<Failure> LayerActions::addTerrainLayer(const TerrainSettings& terrain) {
  const Op settings{{"tile", terrain.tile},
                    {"baseLayerId", terrain.baseLayerId},
                    {"baseX", terrain.baseX},
                    {"baseY", terrain.baseY}};
  const Op op = parentOf({{"op", "addLayer"}, {"kind", "terrain"}, {"terrain", settings}},
                         host_.attached().doc(), host_.attached().layerId);
  const OpResult result = applyOp(host_.editor(), op);
  makeActiveOnSuccess(result);
  return opRefused(result);
}

void LayerActions::deleteLayer(const EntityId& layerId) {
  const Document& doc = host_.attached().doc();
  const Layer* layer = findLayer(doc, layerId);
  if (doc.layers.size() <= 1 || !layer) return;
  const int position = layerIndex(doc, layerId);
  bool activeGone = false;
  for (const Layer* l : layerSubtree(doc, *layer))
    activeGone = activeGone || l->id == host_.attached().layerId;
  if (!opOk(applyOp(host_.editor(), Op{{"op", "deleteLayer"}, {"layerId", layerId}}))) return;
  if (activeGone) {
    const auto& layers = host_.attached().doc().layers;
    const auto at = static_cast<std::size_t>(position);
    host_.attached().layerId = at < layers.size() ? layers[at].id : layers.back().id;
  }
  host_.sync();
}

void LayerActions::duplicateLayer(const EntityId& layerId) {
  if (!findLayer(host_.attached().doc(), layerId)) return;
  makeActiveOnSuccess(applyOp(host_.editor(), Op{{"op", "duplicateLayer"}, {"layerId", layerId}}));
}

// Swaps flat-list neighbours only when that keeps the tree: both plain layers under the same
// parent. Anything else (a group, another group's child) would tear a subtree apart.
void LayerActions::moveLayer(const EntityId& layerId, std::string_view direction) {
  const Document& doc = host_.attached().doc();
  const int i = layerIndex(doc, layerId);
  if (i < 0) return;
  const int j = direction == "up" ? i + 1 : direction == "down" ? i - 1 : i;
  if (j == i || j < 0 || j >= static_cast<int>(doc.layers.size())) return;
  const Layer& a = doc.layers[static_cast<std::size_t>(i)];
  const Layer& b = doc.layers[static_cast<std::size_t>(j)];
  if (isGroup(a) || isGroup(b) || a.parentId != b.parentId) return;
  host_.editor().apply(swapLayersCommand(i, j));
  host_.sync();
}

void LayerActions::moveLayerTo(const EntityId& layerId, int position,
                               const std::optional<EntityId>& parentId) {
  if (!findLayer(host_.attached().doc(), layerId)) return;
  Op op{{"op", "moveLayer"}, {"layerId", layerId}, {"to", position}};
  op["parentId"] = parentId ? Op(*parentId) : Op(nullptr);
  if (opOk(applyOp(host_.editor(), op))) host_.sync();
}

void LayerActions::groupLayers(const std::vector<EntityId>& layerIds) {
  if (layerIds.empty()) return;
  makeActiveOnSuccess(applyOp(host_.editor(), Op{{"op", "groupLayers"}, {"layerIds", layerIds}}));
}

void LayerActions::ungroupLayers(const EntityId& groupId) {
  if (!findLayer(host_.attached().doc(), groupId)) return;
  if (opOk(applyOp(host_.editor(), Op{{"op", "ungroupLayers"}, {"groupId", groupId}})))
    host_.sync();
}

void LayerActions::mergeLayers(const std::vector<EntityId>& layerIds) {
  if (layerIds.empty()) return;
  makeActiveOnSuccess(applyOp(host_.editor(), Op{{"op", "mergeLayers"}, {"layerIds", layerIds}}));
}

}  // namespace zek
