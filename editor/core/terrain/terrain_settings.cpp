/*
 * Decides whether a terrain layer can draw and, if not, why. The settings check covers the tile
 * size and the base layer and needs no existing layer; the layer check runs it and then adds the
 * position of the base block. The variants that return text only unwrap the message, so the rules
 * live in one place.
 */
#include "core/model/layer_tree.hpp"
#include "core/terrain/terrain.hpp"
#include "core/terrain/terrain_messages.hpp"

namespace zek {

namespace msg = terrain_messages;

GridSize terrainGrid(const Document& doc, int tile) {
  return terrainGridSize(doc.width, doc.height, tile);
}

std::optional<Failure> terrainSettingsRefusal(const Document& doc,
                                              const std::optional<std::string>& ownId,
                                              const TerrainSettings& s) {
  // The first failing rule wins: 3 is reported as too small, not as odd.
  if (s.tile < 4) return msg::tileTooSmall(s.tile);
  if (s.tile % 2 != 0) return msg::tileOdd(s.tile);
  if (ownId && *ownId == s.baseLayerId) return msg::selfBase();
  const Layer* base = findLayer(doc, s.baseLayerId);
  // The lookup result must be tested before the kind and name are read.
  if (!base) return msg::unknownBase(s.baseLayerId);
  if (base->kind != LayerKind::Image) return msg::baseNotImage(base->name);
  return std::nullopt;
}

std::optional<std::string> checkTerrainSettings(const Document& doc,
                                                const std::optional<std::string>& ownId,
                                                const TerrainSettings& s) {
  auto refused = terrainSettingsRefusal(doc, ownId, s);
  if (!refused) return std::nullopt;
  return std::move(refused->message);
}

std::optional<Failure> terrainRefusal(const Document& doc, const Layer& layer) {
  if (!isTerrain(layer) || !layer.terrain) return msg::notTerrain(layer.name);
  const TerrainSettings& s = *layer.terrain;
  if (auto bad = terrainSettingsRefusal(doc, layer.id, s)) return bad;
  // The 64-bit tile widens the sums below, so a large base position cannot overflow them. With t =
  // 16 and baseY = 0, a height of 47 is refused because 48 > 47.
  const std::int64_t t = s.tile;
  if (s.baseX < 0 || s.baseY < 0 || s.baseX + 2 * t > doc.width || s.baseY + 3 * t > doc.height) {
    return msg::blockOffCanvas(t, s.baseX, s.baseY);
  }
  return std::nullopt;
}

std::optional<std::string> terrainError(const Document& doc, const Layer& layer) {
  auto refused = terrainRefusal(doc, layer);
  if (!refused) return std::nullopt;
  return std::move(refused->message);
}

}  // namespace zek
