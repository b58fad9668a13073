/*
 * Answers layer queries by walking the document's layers and testing visibility through their
 * groups, without changing the document.
 */
#include "core/editing/layer_pick.hpp"

#include <unordered_set>

#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"

namespace zek {

std::optional<EntityId> topLayerAt(const Document& doc, const EntityId& frameId, int x, int y) {
  if (x < 0 || y < 0 || x >= doc.width || y >= doc.height) return std::nullopt;
  // Widened before multiplying, so a large canvas does not overflow int.
  const std::size_t at = static_cast<std::size_t>(y) * doc.width + x;
  // Walks backwards because the last layer in the list is the top-most.
  for (auto it = doc.layers.rbegin(); it != doc.layers.rend(); ++it) {
    const Layer& layer = *it;
    if (isGroup(layer) || !isEffectivelyVisible(doc, layer) || isEffectivelyLocked(doc, layer)) {
      continue;
    }
    const Cel* cel = getCel(doc, layer.id, frameId);
    if (cel && cel->pixels && at < cel->pixels->size() && (*cel->pixels)[at] != 0) return layer.id;
  }
  return std::nullopt;
}

std::vector<EntityId> moveScopeLayers(const Document& doc, const std::vector<EntityId>& selectedIds,
                                      const EntityId& activeId) {
  std::vector<EntityId> taken;
  for (const auto& id : selectedIds) {
    if (findLayer(doc, id)) taken.push_back(id);
  }
  // Ids that no longer exist were dropped above, so one survivor out of three selected falls back
  // to the active layer.
  if (taken.size() < 2) taken = {activeId};

  std::vector<EntityId> out;
  std::unordered_set<EntityId> listed;
  const auto list = [&](const Layer& layer) {
    // insert reports false for a repeat, so a child selected along with its group is listed once,
    // at its first place.
    if (isEffectivelyVisible(doc, layer) && listed.insert(layer.id).second) out.push_back(layer.id);
  };
  for (const auto& id : taken) {
    const Layer* layer = findLayer(doc, id);
    // Still needed for the active id, which was not looked up above.
    if (!layer) continue;
    if (!isGroup(*layer)) {
      list(*layer);
      continue;
    }
    for (const Layer* child : descendantLayers(doc, id)) {
      if (!isGroup(*child)) list(*child);
    }
  }
  return out;
}

}  // namespace zek
