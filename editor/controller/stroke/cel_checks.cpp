#include "controller/stroke/cel_checks.hpp"

#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"

namespace zek {

bool celLocked(const Document& doc, const EntityId& layerId, const EntityId& frameId) {
  const Layer* layer = findLayer(doc, layerId);
  if (!layer) return false;
  return isEffectivelyLocked(doc, *layer) || drivingTween(doc, layerId, frameId) != nullptr;
}

bool layerHidden(const Document& doc, const EntityId& layerId) {
  const Layer* layer = findLayer(doc, layerId);
  if (!layer || isEffectivelyVisible(doc, *layer)) return false;
  for (const auto& other : doc.layers)
    if (isTerrain(other) && other.terrain && other.terrain->baseLayerId == layerId) return false;
  return true;
}

std::optional<EditFeedbackCode> paintRefusal(const Document& doc, const EntityId& layerId,
                                             const EntityId& frameId) {
  if (const Layer* layer = findLayer(doc, layerId)) {
    if (isEffectivelyLocked(doc, *layer)) return EditFeedbackCode::DrawOnLocked;
    if (drivingTween(doc, layerId, frameId)) return EditFeedbackCode::DrawOnTween;
  }
  if (layerHidden(doc, layerId)) return EditFeedbackCode::DrawOnHidden;
  return std::nullopt;
}

}  // namespace zek
