/*
 * Turns an op's JSON fields, laid over a terrain layer's current settings, into checked
 * TerrainSettings. Merging happens in JSON, so inherited and given values go through the same
 * tests. Those run from number type and range, through the base layer id, to
 * terrainSettingsRefusal, which judges the combined settings; the first failure is returned. The
 * document is read but not changed.
 */
#include "ops/terrain/terrain_args.hpp"

#include <cmath>
#include <limits>

#include "core/terrain/terrain.hpp"
#include "core/terrain/terrain_messages.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

namespace tmsg = terrain_messages;
using M = OpMessage;

constexpr const char* kFields[] = {"tile", "baseLayerId", "baseX", "baseY"};

// The current settings with the record's fields laid over them.
Json mergedSettings(const Json& record, const std::optional<TerrainSettings>& current) {
  // With no current settings, a field absent from the record stays absent and fails its check
  // below.
  Json out = Json::object();
  if (current) {
    out = Json{{"tile", current->tile},
               {"baseLayerId", current->baseLayerId},
               {"baseX", current->baseX},
               {"baseY", current->baseY}};
  }
  for (const char* name : kFields) {
    if (const Json* given = member(&record, name)) out[name] = *given;
  }
  return out;
}

}  // namespace

Result<TerrainSettings> readTerrainSettings(const Document& doc,
                                            const std::optional<EntityId>& ownId,
                                            const Json& record,
                                            const std::optional<TerrainSettings>& current) {
  const Json s = mergedSettings(record, current);
  const Json* tile = member(&s, "tile");
  const Json* x = member(&s, "baseX");
  const Json* y = member(&s, "baseY");
  const Json* base = member(&s, "baseLayerId");
  const auto whole = asFinite(tile);
  // Order decides the message: 2 and 4.5 are both reported as too small, 5 passes here and is
  // refused as odd, and 6 goes on.
  if (!whole || *whole != std::floor(*whole) || *whole < 4) {
    return fail(tmsg::tileTooSmall(shownJson(tile)));
  }
  if (std::fmod(*whole, 2) != 0) return fail(tmsg::tileOdd(shownJson(tile)));
  const auto bx = asFinite(x), by = asFinite(y);
  if (!bx || !by || *bx != std::floor(*bx) || *by != std::floor(*by)) {
    return fail(tmsg::basePosition(shownJson(x), shownJson(y)));
  }
  // Settings are stored as 32-bit integers, as the document file reads them.
  if (!asInt(tile)) return fail(opRefusal(M::TerrainTileTooLarge, {shownJson(tile)}));
  if (!asInt(x) || !asInt(y)) {
    return fail(opRefusal(M::TerrainBaseOutOfRange, {shownJson(x), shownJson(y)}));
  }
  const std::string* baseId = asText(base);
  if (!baseId) return fail(tmsg::unknownBase(shown(base)));
  // Dereferencing these results relies on the 32-bit checks above having returned for any value
  // that does not fit.
  const TerrainSettings settings{*asInt(tile), *baseId, *asInt(x), *asInt(y)};
  if (auto bad = terrainSettingsRefusal(doc, ownId, settings)) return fail(*bad);
  return settings;
}

}  // namespace zek
