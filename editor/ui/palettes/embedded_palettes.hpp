#pragma once
#include <string_view>

namespace zek {

// The palette files built into the program ("presets.json"); empty for any other name.
// Defined by a source the build generates from assets/palettes.
std::string_view embeddedPaletteFile(std::string_view name);

}  // namespace zek
