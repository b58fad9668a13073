#pragma once
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

Layer* findLayer(Document& doc, const std::string& layerId);
const Layer* findLayer(const Document& doc, const std::string& layerId);
// Position of the layer in doc.layers, or -1.
int layerIndex(const Document& doc, const std::string& layerId);

// Layers whose parentId is the group's id, in list order.
std::vector<const Layer*> childLayers(const Document& doc, const std::string& groupId);
// The group's whole subtree in list order: the layers right after the group that lie inside it
// (the pre-order list keeps a subtree together).
std::vector<const Layer*> descendantLayers(const Document& doc, const std::string& groupId);
// Parent, grandparent, …, nearest first; stops at a missing parent or a cycle.
std::vector<const Layer*> ancestorGroups(const Document& doc, const Layer& layer);

bool isEffectivelyVisible(const Document& doc, const Layer& layer);
bool isEffectivelyLocked(const Document& doc, const Layer& layer);

// The nearest lower sibling that is not clipped, for a clipped layer; else nullptr.
const Layer* clipBaseOf(const Document& doc, const Layer& layer);
// True when a clip base would exist were the layer clipped.
bool hasClipBase(const Document& doc, const Layer& layer);

// What a layer shows as with its ancestors: effective visibility and lock, and the clip base it
// would have were it clipped (as hasClipBase finds it).
struct EffectiveLayerFlags {
  bool visible = true, locked = false;
  const Layer* clipBase = nullptr;
};
// The flags of every layer, in list order, in one walk of the list.
std::vector<EffectiveLayerFlags> effectiveLayerFlags(const Document& doc);

struct LayerTreeRow {
  const Layer* layer;
  int depth;
};

// The rows of the layers panel, top-most first; children of collapsed groups and layers whose
// parent is missing are left out.
std::vector<LayerTreeRow> layerTreeRows(const std::vector<Layer>& layers);

}  // namespace zek
