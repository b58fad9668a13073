#pragma once
#include <string>
#include <string_view>

#include "ui/strings/string_table.hpp"

namespace zek::strings {

// The engine's English error messages that the interface shows in the user's language.
// Each maps the messages it knows (tried in a fixed order, first match wins) to a key of the
// table and answers every other text, the empty one included, unchanged.

// Errors of the edit operations → `opError.` keys.
std::string localizeOpError(std::string_view message, const StringTable& strings);
// Terrain-layer settings → `terrainError.` keys.
std::string localizeTerrainError(std::string_view message, const StringTable& strings);
// Autotile export → `autotileError.` keys.
std::string localizeAutotileError(std::string_view message, const StringTable& strings);

}  // namespace zek::strings
