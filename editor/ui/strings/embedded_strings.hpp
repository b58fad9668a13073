#pragma once
#include <string_view>

namespace zek {

// The string-table files built into the program ("en.json", "ja.json", "args.json");
// empty for any other name. Defined by a source the build generates from assets/strings.
std::string_view embeddedStringFile(std::string_view name);

}  // namespace zek
