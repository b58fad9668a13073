#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {

using M = OpMessage;

Failure terrainLayerMessage(const std::string& layerName) {
  return opRefusal(M::TerrainLayer, {layerName});
}

Result<PaintTarget> resolvePaintTarget(const Document& doc, const Json* layerId,
                                       const Json* frameId, PaintMode mode) {
  const std::string* id = asText(layerId);
  const Layer* layer = id ? findLayer(doc, *id) : nullptr;
  if (!layer) return fail(opRefusal(M::UnknownLayer, {shown(layerId)}));
  EntityId frame;
  if (frameId && !frameId->is_null()) {
    const std::string* text = asText(frameId);
    if (!text || frameIndex(doc, *text) < 0) {
      return fail(opRefusal(M::UnknownFrame, {shown(frameId)}));
    }
    frame = *text;
  } else if (doc.frames.empty()) {
    return fail(opRefusal(M::UnknownFrame, {"undefined"}));
  } else {
    frame = doc.frames.front().id;
  }
  if (mode == PaintMode::Pixels && isTerrain(*layer)) {
    return fail(terrainLayerMessage(layer->name));
  }
  if (mode == PaintMode::Terrain && !isTerrain(*layer)) {
    return fail(opRefusal(M::NotTerrainLayer, {layer->name}));
  }
  if (isEffectivelyLocked(doc, *layer)) {
    return fail(opRefusal(layer->locked ? M::LayerLocked : M::LayerLockedByParent, {layer->name}));
  }
  if (const TweenSpan* span = drivingTween(doc, layer->id, frame)) {
    return fail(opRefusal(M::TweenDerived, {span->id}));
  }
  return PaintTarget{layer, frame};
}

}  // namespace zek
