// The layer actions over one layer's flags, opacity, name, label and outline. The flags,
// opacity, name and label change in place (the ops only raise the revision); clipping and
// the final outline are undo steps.
#include <algorithm>

#include "controller/editor_controller.hpp"
#include "core/composite/outline.hpp"
#include "core/model/layer_tree.hpp"
#include "ops/apply_op.hpp"

namespace zek {

namespace {

Op outlineJson(const std::optional<OutlinePatch>& patch) {
  if (!patch) return nullptr;
  Op out = Op::object();
  if (patch->color) out["color"] = *patch->color;
  if (patch->width) out["width"] = *patch->width;
  if (patch->shape) out["shape"] = *patch->shape;
  if (patch->place) out["place"] = *patch->place;
  return out;
}

}  // namespace

void EditorController::runLayerOp(const Op& op) {
  if (opOk(applyOp(editor(), op))) sync();
}

void EditorController::toggleLayerFlag(const EntityId& layerId, const char* opName,
                                       const char* param, bool Layer::*field) {
  const Layer* layer = findLayer(attached_.doc(), layerId);
  if (!layer) return;
  runLayerOp({{"op", opName}, {"layerId", layerId}, {param, !(layer->*field)}});
}

void EditorController::toggleLayerVisibility(const EntityId& layerId) {
  toggleLayerFlag(layerId, "setLayerVisible", "visible", &Layer::visible);
}

void EditorController::toggleLayerLocked(const EntityId& layerId) {
  toggleLayerFlag(layerId, "setLayerLocked", "locked", &Layer::locked);
}

void EditorController::toggleLayerAlphaLocked(const EntityId& layerId) {
  const Layer* layer = findLayer(attached_.doc(), layerId);
  if (!layer || isGroup(*layer)) return;
  toggleLayerFlag(layerId, "setLayerAlphaLocked", "alphaLocked", &Layer::alphaLocked);
}

void EditorController::toggleLayerClipped(const EntityId& layerId) {
  toggleLayerFlag(layerId, "setLayerClipped", "clipped", &Layer::clipped);
}

void EditorController::toggleLayerCollapsed(const EntityId& groupId) {
  const Layer* layer = findLayer(attached_.doc(), groupId);
  if (!layer) return;
  runLayerOp({{"op", "setLayerCollapsed"}, {"groupId", groupId}, {"collapsed", !layer->collapsed}});
}

void EditorController::setLayerOpacity(const EntityId& layerId, double value) {
  const Layer* layer = findLayer(attached_.doc(), layerId);
  if (!layer || std::clamp(value, 0.1, 1.0) == layer->opacity) return;
  runLayerOp({{"op", "setLayerOpacity"}, {"layerId", layerId}, {"opacity", value}});
}

void EditorController::renameLayer(const EntityId& layerId, const std::string& name) {
  if (!findLayer(attached_.doc(), layerId)) return;
  runLayerOp({{"op", "renameLayer"}, {"layerId", layerId}, {"name", name}});
}

void EditorController::setLayerLabel(const EntityId& layerId,
                                     const std::optional<std::string>& label) {
  if (!findLayer(attached_.doc(), layerId)) return;
  runLayerOp({{"op", "setLayerLabel"}, {"layerId", layerId}, {"label", label ? Op(*label) : Op()}});
}

// Live calls preview the outline in place from the outline the layer had when the drag
// began; the final call puts that outline back and runs the op, so the drag is one step.
void EditorController::setLayerOutline(const EntityId& layerId,
                                       const std::optional<OutlinePatch>& patch, bool live) {
  Document& doc = attached_.doc();
  Layer* layer = findLayer(doc, layerId);
  if (!layer) return;
  if (!live) {
    if (previews_.outline && previews_.outline->layerId == layerId) previews_.restoreOutline(doc);
    runLayerOp({{"op", "setLayerOutline"}, {"layerId", layerId}, {"outline", outlineJson(patch)}});
    return;
  }
  std::optional<LayerOutline> next;
  if (patch) {
    next = patchedOutline(layer->outline, *patch);
    if (!isValidOutline(*next, static_cast<int>(doc.palette.colors.size()))) return;
  }
  if (!previews_.outline || previews_.outline->layerId != layerId) {
    previews_.restoreOutline(doc);
    previews_.outline = OutlineScrub{layerId, layer->outline};
  }
  layer->outline = next;
  editor().touch();
  sync();
}

void EditorController::cancelLayerOutline() {
  if (!previews_.restoreOutline(attached_.doc())) return;
  editor().touch();
  sync();
}

}  // namespace zek
