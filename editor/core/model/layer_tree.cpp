#include "core/model/layer_tree.hpp"

#include <map>
#include <unordered_set>

namespace zek {

Layer* findLayer(Document& doc, const std::string& layerId) {
  for (Layer& l : doc.layers)
    if (l.id == layerId) return &l;
  return nullptr;
}

const Layer* findLayer(const Document& doc, const std::string& layerId) {
  for (const Layer& l : doc.layers)
    if (l.id == layerId) return &l;
  return nullptr;
}

int layerIndex(const Document& doc, const std::string& layerId) {
  for (std::size_t i = 0; i < doc.layers.size(); ++i)
    if (doc.layers[i].id == layerId) return static_cast<int>(i);
  return -1;
}

std::vector<const Layer*> childLayers(const Document& doc, const std::string& groupId) {
  std::vector<const Layer*> out;
  for (const Layer& l : doc.layers)
    if (l.parentId && *l.parentId == groupId) out.push_back(&l);
  return out;
}

std::vector<const Layer*> descendantLayers(const Document& doc, const std::string& groupId) {
  std::unordered_set<std::string> inside{groupId};
  std::vector<const Layer*> out;
  for (const Layer& l : doc.layers) {
    if (l.parentId && inside.count(*l.parentId)) {
      inside.insert(l.id);
      out.push_back(&l);
    }
  }
  return out;
}

std::vector<const Layer*> ancestorGroups(const Document& doc, const Layer& layer) {
  std::unordered_set<std::string> seen{layer.id};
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
const Layer* searchClipBase(const Document& doc, const Layer& layer) {
  const int at = layerIndex(doc, layer.id);
  for (int i = at - 1; i >= 0; --i) {
    const Layer& below = doc.layers[static_cast<std::size_t>(i)];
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

std::vector<LayerTreeRow> layerTreeRows(const std::vector<Layer>& layers) {
  std::map<std::optional<std::string>, std::vector<const Layer*>> byParent;
  for (const Layer& l : layers) byParent[l.parentId].push_back(&l);
  std::vector<LayerTreeRow> out;
  std::unordered_set<std::string> visited;  // guards against parent cycles
  auto emit = [&](auto& self, const std::optional<std::string>& parent, int depth) -> void {
    auto it = byParent.find(parent);
    if (it == byParent.end()) return;
    for (auto c = it->second.rbegin(); c != it->second.rend(); ++c) {
      const Layer* l = *c;
      if (!visited.insert(l->id).second) continue;
      out.push_back({l, depth});
      if (isGroup(*l) && !l->collapsed) self(self, l->id, depth + 1);
    }
  };
  emit(emit, std::nullopt, 0);
  return out;
}

}  // namespace zek
