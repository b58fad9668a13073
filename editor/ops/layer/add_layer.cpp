// addLayer and duplicateLayer: new layer records, inserted as one undo step.
#include <unordered_map>

#include "core/history/layer_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/util/ids.hpp"
#include "ops/layer/layer_ops.hpp"
#include "ops/layer/layer_tree_edit.hpp"
#include "ops/op_messages.hpp"
#include "ops/terrain/terrain_args.hpp"

namespace zek {
namespace {

using M = OpMessage;

struct KindName {
  std::string_view kind;
  LayerKind value;
  std::string_view defaultName;
};
constexpr KindName kKinds[] = {
    {"group", LayerKind::Group, "Group"},
    {"terrain", LayerKind::Terrain, "Terrain"},
};

// Position of the slot right above the layer's subtree.
int aboveSubtree(const Document& doc, const Layer& layer) {
  return layerIndex(doc, layer.id) + static_cast<int>(layerSubtree(doc, layer).size());
}

// The parent named by `parentId` (null or absent: the root), which must be a group.
Result<const Layer*> parentParam(const Document& doc, const Json* parentId) {
  if (!parentId || parentId->is_null()) return static_cast<const Layer*>(nullptr);
  return parentGroupParam(doc, parentId);
}

}  // namespace

OpResult layerIdResult(const EntityId& layerId, long long changed) {
  OpResult out = opSuccess(changed);
  out["layerId"] = layerId;
  return out;
}

OpResult addLayerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto kindText = optionalTextParam(args, "kind");
  if (!kindText) return opFailure(kindText.failure());
  const std::string kind = kindText->value_or("image");
  auto name = optionalTextParam(args, "name");
  if (!name) return opFailure(name.failure());
  auto parent = parentParam(doc, args.get("parentId"));
  if (!parent) return opFailure(parent.failure());

  Layer layer{.id = newId("layer")};
  std::string_view defaultName = "Layer";
  for (const KindName& k : kKinds) {
    if (k.kind == kind) layer.kind = k.value, defaultName = k.defaultName;
  }
  const Json* terrain = args.get("terrain");
  const bool hasTerrain = terrain && !terrain->is_null();
  if (isTerrain(layer)) {
    if (!hasTerrain || !terrain->is_object()) return opFailure(opRefusal(M::TerrainNeeded));
    auto settings = readTerrainSettings(doc, std::nullopt, *terrain, std::nullopt);
    if (!settings) return opFailure(settings.failure());
    layer.terrain = *settings;
  } else if (hasTerrain) {
    return opFailure(opRefusal(M::TerrainOnlyForTerrain, {kind}));
  }
  layer.name =
      name->value_or(std::string(defaultName) + " " + std::to_string(doc.layers.size() + 1));
  if (*parent) layer.parentId = (*parent)->id;
  const int at = *parent ? aboveSubtree(doc, **parent) : static_cast<int>(doc.layers.size());
  const EntityId id = layer.id;
  editor.apply(addLayerCommand(std::move(layer), {}, at));
  return layerIdResult(id);
}

OpResult duplicateLayerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto source = layerParam(doc, args.get("layerId"));
  if (!source) return opFailure(source.failure());
  auto name = optionalTextParam(args, "name");
  if (!name) return opFailure(name.failure());

  const std::vector<const Layer*> subtree = layerSubtree(doc, **source);
  std::unordered_map<EntityId, EntityId> copyOf;
  for (const Layer* layer : subtree) copyOf[layer->id] = newId("layer");
  std::vector<Layer> copies;
  for (const Layer* layer : subtree) {
    Layer copy = *layer;
    copy.id = copyOf[layer->id];
    if (layer != *source && layer->parentId) copy.parentId = copyOf[*layer->parentId];
    copies.push_back(std::move(copy));
  }
  copies.front().name = name->value_or((*source)->name + " copy");

  std::vector<Cel> cels;
  std::unordered_map<EntityId, Cel> imageCopies;  // source image id → its copy
  for (const Layer* layer : subtree) {
    if (isGroup(*layer)) continue;
    for (const Frame& frame : doc.frames) {
      const Cel* cel = getCel(doc, layer->id, frame.id);
      if (!cel || !cel->pixels) continue;
      auto [image, added] = imageCopies.try_emplace(cel->imageId);
      if (added) image->second = Cel{{}, {}, newId("image"), std::make_shared<Bytes>(*cel->pixels)};
      cels.push_back(Cel{copyOf[layer->id], frame.id, image->second.imageId, image->second.pixels});
    }
  }
  const EntityId top = copies.front().id;
  editor.apply(addLayersCommand(std::move(copies), std::move(cels), aboveSubtree(doc, **source)));
  return layerIdResult(top);
}

}  // namespace zek
