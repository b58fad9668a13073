#pragma once
#include <string>

#include "core/util/result.hpp"
#include "ui/strings/string_table.hpp"

namespace zek::strings {

// The engine's refusals that the interface shows in the user's language. A refusal carries the
// name of its message and the values filled into it; each area's table maps the names it knows
// to a key of the string table and shows every other refusal as its English text.

// Refusals of the edit operations → `opError.` keys (and the terrain ops' → `terrainError.`).
std::string localizeOpError(const Failure& refusal, const StringTable& strings);
// Terrain-layer settings → `terrainError.` keys.
std::string localizeTerrainError(const Failure& refusal, const StringTable& strings);
// Document files the editor refuses to open → `notice.` keys.
std::string localizeFileError(const Failure& refusal, const StringTable& strings);
// Autotile export → `autotileError.` keys.
std::string localizeAutotileError(const Failure& refusal, const StringTable& strings);

}  // namespace zek::strings
