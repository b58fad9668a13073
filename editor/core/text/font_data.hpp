#pragma once
#include <string_view>

namespace zek {

// Contents of an embedded file of assets/fonts by its name ("misaki.glyphs"), or an empty
// view. Defined by the build (cmake/ZekEmbed.cmake).
std::string_view embeddedFontFile(std::string_view name);

}  // namespace zek
