#include "core/model/layer_tree.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace zek {

std::ptrdiff_t LayerPositions::find(const std::vector<Layer>& layers, const std::string& id) const {
  const auto verified = [&]() -> std::ptrdiff_t {
    auto it = at_.find(id);
    if (it == at_.end() || it->second >= layers.size() || layers[it->second].id != id) return -1;
    return static_cast<std::ptrdiff_t>(it->second);
  };
  if (std::ptrdiff_t at = verified(); at >= 0) return at;
  // Layers appended since the last look.
  indexed_ = std::min(indexed_, layers.size());
  if (indexed_ < layers.size()) {
    for (std::size_t i = indexed_; i < layers.size(); ++i) at_.insert_or_assign(layers[i].id, i);
    indexed_ = layers.size();
    if (std::ptrdiff_t at = verified(); at >= 0) return at;
  }
  // Either the id is not there or the list changed otherwise: a scan tells, and only a list
  // that changed is indexed anew.
  auto found =
      std::find_if(layers.begin(), layers.end(), [&](const Layer& l) { return l.id == id; });
  if (found == layers.end()) return -1;
  clear();
  at_.reserve(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) at_.try_emplace(layers[i].id, i);
  indexed_ = layers.size();
  return found - layers.begin();
}

Layer* findLayer(Document& doc, const std::string& layerId) {
  const int at = layerIndex(doc, layerId);
  return at < 0 ? nullptr : &doc.layers[static_cast<std::size_t>(at)];
}

const Layer* findLayer(const Document& doc, const std::string& layerId) {
  const int at = layerIndex(doc, layerId);
  return at < 0 ? nullptr : &doc.layers[static_cast<std::size_t>(at)];
}

int layerIndex(const Document& doc, const std::string& layerId) {
  return static_cast<int>(doc.layerPositions.find(doc.layers, layerId));
}

std::vector<const Layer*> childLayers(const Document& doc, const std::string& groupId) {
  std::vector<const Layer*> out;
  for (const Layer& l : doc.layers)
    if (l.parentId && *l.parentId == groupId) out.push_back(&l);
  return out;
}

std::vector<const Layer*> descendantLayers(const Document& doc, const std::string& groupId) {
  // A group's subtree follows it directly in the pre-order list: the walk ends at the first
  // layer after it whose parent is not inside.
  std::vector<const Layer*> out;
  const int at = layerIndex(doc, groupId);
  if (at < 0) return out;
  std::unordered_set<std::string_view> inside{groupId};
  for (std::size_t i = static_cast<std::size_t>(at) + 1; i < doc.layers.size(); ++i) {
    const Layer& l = doc.layers[i];
    if (!l.parentId || !inside.count(*l.parentId)) break;
    inside.insert(l.id);
    out.push_back(&l);
  }
  return out;
}

std::vector<const Layer*> ancestorGroups(const Document& doc, const Layer& layer) {
  std::unordered_set<std::string_view> seen{layer.id};
  std::vector<const Layer*> out;
  const Layer* cur = &layer;
  while (cur->parentId && !seen.count(*cur->parentId)) {
    const Layer* parent = findLayer(doc, *cur->parentId);
    if (!parent) break;
    out.push_back(parent);
    seen.insert(parent->id);
    cur = parent;
  }
  return out;
}

bool isEffectivelyVisible(const Document& doc, const Layer& layer) {
  if (!layer.visible) return false;
  for (const Layer* g : ancestorGroups(doc, layer))
    if (!g->visible) return false;
  return true;
}

bool isEffectivelyLocked(const Document& doc, const Layer& layer) {
  if (layer.locked) return true;
  for (const Layer* g : ancestorGroups(doc, layer))
    if (g->locked) return true;
  return false;
}

namespace {
// Down the list from the layer, skipping the subtrees of lower siblings; its parent, reached
// first when no sibling lies below, ends the search.
const Layer* searchClipBase(const Document& doc, const Layer& layer) {
  const int at = layerIndex(doc, layer.id);
  for (int i = at - 1; i >= 0; --i) {
    const Layer& below = doc.layers[static_cast<std::size_t>(i)];
    if (layer.parentId && below.id == *layer.parentId) return nullptr;
    if (below.parentId == layer.parentId && !below.clipped) return &below;
  }
  return nullptr;
}
}  // namespace

const Layer* clipBaseOf(const Document& doc, const Layer& layer) {
  return layer.clipped ? searchClipBase(doc, layer) : nullptr;
}

bool hasClipBase(const Document& doc, const Layer& layer) {
  return searchClipBase(doc, layer) != nullptr;
}

std::vector<EffectiveLayerFlags> effectiveLayerFlags(const Document& doc) {
  std::vector<EffectiveLayerFlags> out(doc.layers.size());
  // The nearest layer so far that is not clipped, by parent (the root apart).
  const Layer* rootBase = nullptr;
  std::unordered_map<std::string_view, const Layer*> baseIn;
  for (std::size_t i = 0; i < doc.layers.size(); ++i) {
    const Layer& l = doc.layers[i];
    EffectiveLayerFlags& flags = out[i];
    const int parent = l.parentId ? layerIndex(doc, *l.parentId) : -1;
    if (parent >= 0 && static_cast<std::size_t>(parent) < i) {
      const EffectiveLayerFlags& above = out[static_cast<std::size_t>(parent)];
      flags.visible = l.visible && above.visible;
      flags.locked = l.locked || above.locked;
    } else if (parent >= 0) {  // out of pre-order: the walk up tells
      flags.visible = isEffectivelyVisible(doc, l);
      flags.locked = isEffectivelyLocked(doc, l);
    } else {
      flags.visible = l.visible;
      flags.locked = l.locked;
    }
    const Layer*& base = l.parentId ? baseIn[*l.parentId] : rootBase;
    flags.clipBase = base;
    if (!l.clipped) base = &l;
  }
  return out;
}

std::vector<LayerTreeRow> layerTreeRows(const std::vector<Layer>& layers) {
  std::map<std::optional<std::string>, std::vector<const Layer*>> byParent;
  for (const Layer& l : layers) byParent[l.parentId].push_back(&l);
  std::vector<LayerTreeRow> out;
  std::vector<bool> visited(layers.size(), false);  // guards against parent cycles
  // The children still to emit, top-most last, with their depth: a walk without recursion,
  // however deep the groups nest.
  std::vector<LayerTreeRow> pending;
  const auto push = [&](const std::optional<std::string>& parent, int depth) {
    auto it = byParent.find(parent);
    if (it == byParent.end()) return;
    for (const Layer* l : it->second) pending.push_back({l, depth});
  };
  push(std::nullopt, 0);
  while (!pending.empty()) {
    const LayerTreeRow row = pending.back();
    pending.pop_back();
    const auto at = static_cast<std::size_t>(row.layer - layers.data());
    if (visited[at]) continue;
    visited[at] = true;
    out.push_back(row);
    if (isGroup(*row.layer) && !row.layer->collapsed) push(row.layer->id, row.depth + 1);
  }
  return out;
}

}  // namespace zek
