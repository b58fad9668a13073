#include "controller/editor_controller.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"

namespace zek {

bool EditorController::celLocked(const EntityId& layerId, const EntityId& frameId) const {
  const Document& doc = editor_->doc();
  const Layer* layer = findLayer(doc, layerId);
  if (!layer) return false;
  return isEffectivelyLocked(doc, *layer) || drivingTween(doc, layerId, frameId) != nullptr;
}

// A hidden layer that a terrain layer draws from stays editable.
bool EditorController::activeLayerHidden() const {
  const Document& doc = editor_->doc();
  const Layer* layer = findLayer(doc, activeLayerId_);
  if (!layer || isEffectivelyVisible(doc, *layer)) return false;
  for (const auto& other : doc.layers)
    if (isTerrain(other) && other.terrain && other.terrain->baseLayerId == activeLayerId_)
      return false;
  return true;
}

std::optional<EditFeedbackCode> EditorController::paintRefusal() const {
  const Document& doc = editor_->doc();
  if (const Layer* layer = findLayer(doc, activeLayerId_)) {
    if (isEffectivelyLocked(doc, *layer)) return EditFeedbackCode::DrawOnLocked;
    if (drivingTween(doc, activeLayerId_, activeFrameId_)) return EditFeedbackCode::DrawOnTween;
  }
  if (activeLayerHidden()) return EditFeedbackCode::DrawOnHidden;
  return std::nullopt;
}

}  // namespace zek
