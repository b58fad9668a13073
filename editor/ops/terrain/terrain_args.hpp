#pragma once
// Terrain settings read from an op's JSON record, checked by the settings rules before any
// value is stored (a wrong type fails with the rule's message, the value written as JSON).
#include <optional>

#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "ops/op_args.hpp"

namespace zek {

// The record's tile, baseLayerId, baseX and baseY laid over `current` (none: a new layer,
// every field from the record); ownId is the terrain layer's own id when it exists. The
// base block's place on the canvas is not checked.
Result<TerrainSettings> readTerrainSettings(const Document& doc,
                                            const std::optional<EntityId>& ownId,
                                            const Json& record,
                                            const std::optional<TerrainSettings>& current);

}  // namespace zek
