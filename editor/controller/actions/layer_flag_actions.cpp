// The layer actions over one layer's flags, opacity, name, label and outline. The flags,
// opacity, name and label change in place (the ops only raise the revision); clipping and
// the final outline are undo steps.
#include <algorithm>

#include "controller/actions/layer_actions.hpp"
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

void LayerActions::runLayerOp(const Op& op) {
  if (opOk(applyOp(host_.editor(), op))) host_.sync();
}

void LayerActions::toggleLayerFlag(const EntityId& layerId, const char* opName, const char* param,
                                   bool Layer::*field) {
  const Layer* layer = findLayer(host_.attached().doc(), layerId);
  if (!layer) return;
  runLayerOp({{"op", opName}, {"layerId", layerId}, {param, !(layer->*field)}});
}

void LayerActions::toggleLayerVisibility(const EntityId& layerId) {
  toggleLayerFlag(layerId, "setLayerVisible", "visible", &Layer::visible);
}

void LayerActions::toggleLayerLocked(const EntityId& layerId) {
  toggleLayerFlag(layerId, "setLayerLocked", "locked", &Layer::locked);
}

void LayerActions::toggleLayerAlphaLocked(const EntityId& layerId) {
  const Layer* layer = findLayer(host_.attached().doc(), layerId);
  if (!layer || isGroup(*layer)) return;
  toggleLayerFlag(layerId, "setLayerAlphaLocked", "alphaLocked", &Layer::alphaLocked);
}

void LayerActions::toggleLayerClipped(const EntityId& layerId) {
  toggleLayerFlag(layerId, "setLayerClipped", "clipped", &Layer::clipped);
}

void LayerActions::toggleLayerCollapsed(const EntityId& groupId) {
  const Layer* layer = findLayer(host_.attached().doc(), groupId);
  if (!layer) return;
  runLayerOp({{"op", "setLayerCollapsed"}, {"groupId", groupId}, {"collapsed", !layer->collapsed}});
}

void LayerActions::setLayerOpacity(const EntityId& layerId, double value) {
  const Layer* layer = findLayer(host_.attached().doc(), layerId);
  if (!layer || std::clamp(value, 0.1, 1.0) == layer->opacity) return;
  runLayerOp({{"op", "setLayerOpacity"}, {"layerId", layerId}, {"opacity", value}});
}

void LayerActions::renameLayer(const EntityId& layerId, const std::string& name) {
  if (!findLayer(host_.attached().doc(), layerId)) return;
  runLayerOp({{"op", "renameLayer"}, {"layerId", layerId}, {"name", name}});
}

void LayerActions::setLayerLabel(const EntityId& layerId, const std::optional<std::string>& label) {
  if (!findLayer(host_.attached().doc(), layerId)) return;
  runLayerOp({{"op", "setLayerLabel"}, {"layerId", layerId}, {"label", label ? Op(*label) : Op()}});
}

// Live calls preview the outline in place from the outline the layer had when the drag
// began; the final call puts that outline back and runs the op, so the drag is one step.
void LayerActions::setLayerOutline(const EntityId& layerId,
                                   const std::optional<OutlinePatch>& patch, bool live) {
  Document& doc = host_.attached().doc();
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
  host_.editor().touch();
  host_.sync();
}

void LayerActions::cancelLayerOutline() {
  if (!previews_.restoreOutline(host_.attached().doc())) return;
  host_.editor().touch();
  host_.sync();
}

}  // namespace zek
