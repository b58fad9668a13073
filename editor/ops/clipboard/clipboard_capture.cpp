// Copying cels and layers into a clipboard record: pictures copied, linked cels kept linked by
// referring to one picture.
#include <unordered_map>
#include <unordered_set>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "ops/clipboard/cel_clipboard_ops.hpp"

namespace zek {
namespace {

CelClipboard recordOf(const Document& doc, CelClipboard::Kind kind) {
  CelClipboard record;
  record.kind = kind;
  record.width = doc.width;
  record.height = doc.height;
  for (ColorValue color : doc.palette.colors) record.colors.push_back(formatHexColor(color));
  if (!record.colors.empty()) record.colors.front() = "transparent";
  return record;
}

}  // namespace

bool hasCellGrid(const Layer& layer) {
  return isTerrain(layer) && layer.terrain.has_value();
}

std::optional<CelClipboard> captureCels(const Document& doc, const EntityId& layerId,
                                        const std::vector<EntityId>& frameIds) {
  const Layer* layer = findLayer(doc, layerId);
  if (!layer || isGroup(*layer) || frameIds.empty()) return std::nullopt;
  CelClipboard record = recordOf(doc, CelClipboard::Kind::Cels);
  if (hasCellGrid(*layer)) record.terrainTile = layer->terrain->tile;
  for (const EntityId& id : frameIds) {
    const int at = frameIndex(doc, id);
    if (at < 0) return std::nullopt;
    CelClipboardEntry entry{std::nullopt, doc.frames[static_cast<std::size_t>(at)].durationMs};
    if (const Cel* cel = getCel(doc, layerId, id); cel && cel->pixels) entry.pixels = *cel->pixels;
    record.entries.push_back(std::move(entry));
  }
  return record;
}

std::optional<CelClipboard> captureLayers(const Document& doc,
                                          const std::vector<EntityId>& layerIds) {
  std::unordered_set<EntityId> copied;
  for (const EntityId& id : layerIds) {
    if (!findLayer(doc, id)) continue;
    copied.insert(id);
    for (const Layer* inside : descendantLayers(doc, id)) copied.insert(inside->id);
  }
  if (copied.empty()) return std::nullopt;
  CelClipboard record = recordOf(doc, CelClipboard::Kind::Layers);
  for (const Frame& frame : doc.frames) record.frameDurations.push_back(frame.durationMs);
  std::unordered_map<EntityId, std::size_t> position, picture;
  for (const Layer& layer : doc.layers) {
    if (!copied.count(layer.id)) continue;
    position[layer.id] = record.layers.size();
    CelClipboardLayer entry;
    entry.props = layer;
    entry.props.id.clear();
    entry.props.parentId.reset();
    if (layer.parentId && position.count(*layer.parentId))
      entry.parentIndex = position[*layer.parentId];
    for (const Frame& frame : doc.frames) {
      const Cel* cel = isGroup(layer) ? nullptr : getCel(doc, layer.id, frame.id);
      if (!cel || !cel->pixels) {
        entry.cels.push_back(std::nullopt);
        continue;
      }
      auto [it, fresh] = picture.try_emplace(cel->imageId, record.images.size());
      if (fresh) record.images.push_back(*cel->pixels);
      entry.cels.push_back(it->second);
    }
    record.layers.push_back(std::move(entry));
  }
  // A terrain layer's base copied along is found again by its place in the record.
  for (CelClipboardLayer& entry : record.layers) {
    if (!hasCellGrid(entry.props)) continue;
    auto base = position.find(entry.props.terrain->baseLayerId);
    if (base != position.end()) entry.terrainBaseIndex = base->second;
  }
  return record;
}

}  // namespace zek
