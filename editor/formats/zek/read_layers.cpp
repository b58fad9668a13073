#include <limits>
#include <unordered_map>

#include "core/composite/outline.hpp"
#include "core/util/json_fields.hpp"
#include "formats/zek/file_messages.hpp"
#include "formats/zek/read_parts.hpp"

namespace zek::zekfile {
namespace {

namespace msg = file_messages;

// The outline when it is valid for a palette of `paletteLength` colours.
std::optional<LayerOutline> readOutline(const Json* outline, std::size_t paletteLength) {
  auto color = jsonIntegerIn(jsonMember(outline, "color"), kIntMin, kIntMax);
  auto width = jsonIntegerIn(jsonMember(outline, "width"), kIntMin, kIntMax);
  const std::string* shape = jsonText(jsonMember(outline, "shape"));
  const std::string* place = jsonText(jsonMember(outline, "place"));
  if (!color || !width || !shape || !place) return std::nullopt;
  LayerOutline read{static_cast<int>(*color), static_cast<int>(*width), *shape, *place};
  if (!isValidOutline(read, static_cast<int>(paletteLength))) return std::nullopt;
  return read;
}

// Settings whose numbers are integers the editor can hold; the base layer is
// checked once every layer is known.
std::optional<TerrainSettings> readTerrainSettings(const Json& terrain) {
  if (!terrain.is_object()) return std::nullopt;
  auto tile = jsonIntegerIn(jsonMember(terrain, "tile"), 4, kIntMax);
  auto baseX = jsonIntegerIn(jsonMember(terrain, "baseX"), kIntMin, kIntMax);
  auto baseY = jsonIntegerIn(jsonMember(terrain, "baseY"), kIntMin, kIntMax);
  const std::string* base = jsonText(jsonMember(terrain, "baseLayerId"));
  if (!tile || *tile % 2 != 0 || !baseX || !baseY || !base) return std::nullopt;
  return TerrainSettings{static_cast<int>(*tile), *base, static_cast<int>(*baseX),
                         static_cast<int>(*baseY)};
}

const Json* presentMember(const Json& entry, const char* name) {
  const Json* v = jsonMember(entry, name);
  return v && !v->is_null() ? v : nullptr;
}

Result<Layer> readLayer(const Json& entry, std::size_t paletteLength) {
  Layer layer = readBaseLayer(entry);
  const Json* kind = jsonMember(entry, "kind");
  const Json* terrain = presentMember(entry, "terrain");
  if (isJsonText(kind, "group")) layer.kind = LayerKind::Group;
  if (terrain && !isJsonText(kind, "terrain")) return fail(msg::terrainOnOtherKind(layer.id));
  if (terrain) {
    layer.kind = LayerKind::Terrain;
    layer.terrain = readTerrainSettings(*terrain);
    if (!layer.terrain || layer.terrain->baseLayerId == layer.id) {
      return fail(msg::badTerrain(layer.id));
    }
  }
  const std::string* parent = jsonText(jsonMember(entry, "parentId"));
  if (parent && !parent->empty()) layer.parentId = *parent;
  layer.collapsed = isJsonTruthy(jsonMember(entry, "collapsed"));
  layer.locked = isJsonTruthy(jsonMember(entry, "locked"));
  layer.alphaLocked = isJsonTruthy(jsonMember(entry, "alphaLocked"));
  layer.clipped = isJsonTruthy(jsonMember(entry, "clipped"));
  if (const std::string* label = jsonText(jsonMember(entry, "label"))) layer.label = *label;
  layer.outline = readOutline(presentMember(entry, "outline"), paletteLength);
  return layer;
}

// A terrain layer's base must be another layer that is neither a group nor a terrain layer.
Status checkTerrainBases(const std::vector<Layer>& layers) {
  std::unordered_map<std::string, const Layer*> byId;
  for (const auto& layer : layers) byId.emplace(layer.id, &layer);
  for (const auto& layer : layers) {
    if (!layer.terrain) continue;
    auto it = byId.find(layer.terrain->baseLayerId);
    if (it == byId.end() || it->second->kind != LayerKind::Image) {
      return fail(msg::badTerrain(layer.id));
    }
  }
  return {};
}

}  // namespace

Status checkLayerTree(const std::vector<Layer>& layers) {
  std::vector<const Layer*> open;  // the groups enclosing the current position, outermost first
  for (const auto& layer : layers) {
    if (layer.parentId) {
      while (!open.empty() && open.back()->id != *layer.parentId) open.pop_back();
      if (open.empty()) return fail(msg::badParent(layer.id, *layer.parentId));
    } else {
      open.clear();
    }
    if (isGroup(layer)) open.push_back(&layer);
  }
  return {};
}

Result<std::vector<Layer>> readLayersV4(const Json& list, std::size_t paletteLength) {
  std::vector<Layer> layers;
  layers.reserve(list.size());
  for (const auto& entry : list) {
    auto layer = readLayer(entry, paletteLength);
    if (!layer) return fail(layer.error());
    layers.push_back(std::move(*layer));
  }
  if (auto unique = checkUniqueLayerIds(layers); !unique) return fail(unique.error());
  if (auto bases = checkTerrainBases(layers); !bases) return fail(bases.error());
  if (auto tree = checkLayerTree(layers); !tree) return fail(tree.error());
  return layers;
}

}  // namespace zek::zekfile
