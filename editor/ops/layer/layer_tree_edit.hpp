#pragma once
// Reordering the layer tree: structural layer ops edit a children map and rebuild the
// pre-order list from it, so the list they write is always a pre-order walk.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/history/edit_command.hpp"
#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "ops/op_args.hpp"

namespace zek {

// The key of the tree's root in a children map.
inline const std::string rootLayerKey;

// Parent id (rootLayerKey for root layers) → the ids of its children in list order, bottom to
// top.
using LayerChildrenMap = std::unordered_map<std::string, std::vector<EntityId>>;
// Layer id → its new parentId (none: the root).
using ParentPatches = std::unordered_map<EntityId, std::optional<EntityId>>;
using LayersById = std::unordered_map<EntityId, Layer>;

LayerChildrenMap layerChildrenMap(const std::vector<Layer>& layers);
LayersById layersById(const std::vector<Layer>& layers);
inline const std::string& parentKey(const Layer& layer) {
  return layer.parentId ? *layer.parentId : rootLayerKey;
}
// The pre-order list walked from the root in map order, each layer with its patch applied;
// layers the walk does not reach are left out.
std::vector<Layer> rebuildLayerList(const LayersById& byId, const LayerChildrenMap& children,
                                    const ParentPatches& patches);

// A layer-list command that changes one record.
EditCommand changedLayerCommand(const Document& doc, const EntityId& id, std::string name,
                                const std::function<void(Layer&)>& change);

// The layer named by the parameter, or "unknown layer: <value>".
Result<const Layer*> layerParam(const Document& doc, const Json* id);
// The group a layer goes into: "unknown parent: <value>" or "parent is not a group: <value>".
Result<const Layer*> parentGroupParam(const Document& doc, const Json* id);
// The layer and its descendants, in list order.
std::vector<const Layer*> layerSubtree(const Document& doc, const Layer& layer);
// Every cel of these layers, in cel-map order.
std::vector<Cel> celsOfLayers(const Document& doc, const std::unordered_set<EntityId>& layerIds);
// A "removeTweenSpan" for every span on these layers, in list order, each remembering the
// position it has when the ones before it are gone.
std::vector<EditCommand> removeSpansOf(const Document& doc,
                                       const std::unordered_set<EntityId>& layerIds);

}  // namespace zek
