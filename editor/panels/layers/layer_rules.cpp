#include "panels/layers/layer_rules.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace zek::layer_rules {

const LayerRow* findRow(const std::vector<LayerRow>& layers, const EntityId& id) {
  for (const LayerRow& l : layers)
    if (l.id == id) return &l;
  return nullptr;
}

std::vector<ShownRow> shownRows(const std::vector<LayerRow>& layers) {
  std::map<std::optional<EntityId>, std::vector<int>> byParent;
  for (int i = 0; i < static_cast<int>(layers.size()); ++i)
    byParent[layers[i].parentId].push_back(i);
  std::vector<ShownRow> out;
  std::vector<bool> visited(layers.size(), false);  // a parent cycle cannot loop
  // The rows still to show, the next one last: a walk without recursion, however deep the
  // groups nest.
  std::vector<ShownRow> pending;
  const auto push = [&](const std::optional<EntityId>& parent, int depth) {
    auto it = byParent.find(parent);
    if (it == byParent.end()) return;
    for (int index : it->second) pending.push_back({index, depth});
  };
  push(std::nullopt, 0);
  while (!pending.empty()) {
    const ShownRow row = pending.back();
    pending.pop_back();
    const LayerRow& l = layers[static_cast<std::size_t>(row.index)];
    if (visited[static_cast<std::size_t>(row.index)]) continue;
    visited[static_cast<std::size_t>(row.index)] = true;
    out.push_back(row);
    if (l.kind == LayerKind::Group && !l.collapsed) push(l.id, row.depth + 1);
  }
  return out;
}

std::vector<bool> lockedByAncestors(const std::vector<LayerRow>& layers,
                                    const std::vector<ShownRow>& rows) {
  // A shown row's parent is shown before it: its lock, and its ancestors', is known by then.
  std::unordered_map<std::string_view, bool> lockedFrom;  // id → the row or an ancestor locked
  std::vector<bool> out;
  out.reserve(rows.size());
  for (const ShownRow& r : rows) {
    const LayerRow& l = layers[static_cast<std::size_t>(r.index)];
    bool inherited = false;
    if (l.parentId) {
      auto parent = lockedFrom.find(*l.parentId);
      inherited = parent != lockedFrom.end() ? parent->second : lockedByAncestor(layers, l);
    }
    // Only a group has children to look it up; any other parent is walked to.
    if (l.kind == LayerKind::Group) lockedFrom[l.id] = l.locked || inherited;
    out.push_back(inherited);
  }
  return out;
}

bool lockedByAncestor(const std::vector<LayerRow>& layers, const LayerRow& layer) {
  std::unordered_set<EntityId> seen{layer.id};
  for (auto parent = layer.parentId; parent && seen.insert(*parent).second;) {
    const LayerRow* p = findRow(layers, *parent);
    if (!p) return false;
    if (p->locked) return true;
    parent = p->parentId;
  }
  return false;
}

bool effectivelyLocked(const std::vector<LayerRow>& layers, const LayerRow& layer) {
  return layer.locked || lockedByAncestor(layers, layer);
}

std::vector<EntityId> nextLayerSelection(const std::vector<const LayerRow*>& rowLayers,
                                         const std::vector<EntityId>& selected,
                                         const EntityId& anchorId, const LayerRow& clicked,
                                         ClickModifiers modifiers) {
  if (modifiers.shift) {
    auto at = [&](const EntityId& id) {
      return std::find_if(rowLayers.begin(), rowLayers.end(),
                          [&](const LayerRow* l) { return l->id == id; });
    };
    const auto a = at(anchorId), b = at(clicked.id);
    if (a == rowLayers.end() || b == rowLayers.end() || (*a)->parentId != clicked.parentId)
      return {clicked.id};
    auto [lo, hi] = std::minmax(a, b);
    std::vector<EntityId> out;
    for (auto it = lo; it <= hi; ++it)
      if ((*it)->parentId == clicked.parentId) out.push_back((*it)->id);
    return out;
  }
  if (modifiers.command) {
    std::vector<EntityId> out = selected;
    auto it = std::find(out.begin(), out.end(), clicked.id);
    if (it != out.end())
      out.erase(it);
    else
      out.push_back(clicked.id);
    return out;
  }
  return {clicked.id};
}

bool clickActivates(ClickModifiers modifiers, const std::vector<EntityId>& selection) {
  return !(modifiers.shift && selection.size() > 1);
}

namespace {

// The layers under a parent, in document order (bottom first).
std::vector<const LayerRow*> siblings(const std::vector<LayerRow>& layers,
                                      const std::optional<EntityId>& parent) {
  std::vector<const LayerRow*> out;
  for (const LayerRow& l : layers)
    if (l.parentId == parent) out.push_back(&l);
  return out;
}

}  // namespace

std::optional<LayerDrop> dropLayerOnRow(const std::vector<LayerRow>& layers, const LayerRow& target,
                                        const EntityId& draggedId) {
  if (target.id == draggedId) return std::nullopt;
  if (target.kind == LayerKind::Group)
    return LayerDrop{static_cast<int>(siblings(layers, target.id).size()), target.id};
  const auto sibs = siblings(layers, target.parentId);
  const auto it =
      std::find_if(sibs.begin(), sibs.end(), [&](const LayerRow* l) { return l->id == target.id; });
  const int index = it == sibs.end() ? 0 : static_cast<int>(it - sibs.begin());
  return LayerDrop{std::max(0, index), target.parentId};
}

std::vector<EntityId> copyTargets(const std::vector<EntityId>& selected, const EntityId& clicked) {
  const bool inSelection = std::find(selected.begin(), selected.end(), clicked) != selected.end();
  return inSelection && selected.size() > 1 ? selected : std::vector<EntityId>{clicked};
}

std::optional<std::vector<EntityId>> groupableLayerIds(const std::vector<LayerRow>& layers,
                                                       const std::vector<EntityId>& selected,
                                                       const EntityId& clicked) {
  const auto ids = copyTargets(selected, clicked);
  const LayerRow* first = findRow(layers, ids.front());
  if (!first) return std::nullopt;
  for (const EntityId& id : ids) {
    const LayerRow* l = findRow(layers, id);
    if (!l || l->parentId != first->parentId) return std::nullopt;
  }
  std::vector<EntityId> out;
  for (const LayerRow& l : layers)
    if (std::find(ids.begin(), ids.end(), l.id) != ids.end()) out.push_back(l.id);
  return out;
}

MergeTargets mergeTargets(const std::vector<LayerRow>& layers,
                          const std::vector<EntityId>& selected, const LayerRow& clicked) {
  if (auto ids = groupableLayerIds(layers, selected, clicked.id); ids && ids->size() > 1)
    return {MergeKind::Layers, *ids};
  if (clicked.kind == LayerKind::Group) return {MergeKind::FlattenGroup, {clicked.id}};
  const auto sibs = siblings(layers, clicked.parentId);
  const auto it = std::find_if(sibs.begin(), sibs.end(),
                               [&](const LayerRow* l) { return l->id == clicked.id; });
  if (it == sibs.end() || it == sibs.begin()) return {MergeKind::Down, {}};
  return {MergeKind::Down, {(*(it - 1))->id, clicked.id}};
}

std::string labelNameKey(std::string_view labelId) {
  std::string key = "timeline.label" + std::string(labelId);
  const std::size_t first = std::string_view("timeline.label").size();
  if (key.size() > first && key[first] >= 'a' && key[first] <= 'z')
    key[first] = static_cast<char>(key[first] - 'a' + 'A');
  return key;
}

}  // namespace zek::layer_rules
