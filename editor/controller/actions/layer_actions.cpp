#include "controller/actions/layer_actions.hpp"

#include <algorithm>

#include "core/composite/outline.hpp"
#include "core/model/layer_tree.hpp"
#include "ops/layer/layer_tree_edit.hpp"

namespace zek {

std::string LayerActions::nextLayerName(const Document& doc) {
  layerCounter_ = std::max(layerCounter_, static_cast<int>(doc.layers.size())) + 1;
  return "Layer " + std::to_string(layerCounter_);
}

LayerPlace newLayerPlace(const Document& doc, const EntityId& activeLayerId) {
  const Layer* active = findLayer(doc, activeLayerId);
  if (!active) return {static_cast<int>(doc.layers.size()), std::nullopt};
  const int subtree = static_cast<int>(layerSubtree(doc, *active).size());
  return {layerIndex(doc, active->id) + subtree, active->parentId};
}

LayerOutline patchedOutline(const std::optional<LayerOutline>& current, const OutlinePatch& patch) {
  LayerOutline outline = current.value_or(defaultOutline());
  if (patch.color) outline.color = *patch.color;
  if (patch.width) outline.width = *patch.width;
  if (patch.shape) outline.shape = *patch.shape;
  if (patch.place) outline.place = *patch.place;
  return outline;
}

}  // namespace zek
