#pragma once
#include <string>
#include <string_view>

#include "ui/settings/settings_load.hpp"

namespace zek {

// The text of settings.json: the extras and then the values over them, top-level keys in
// ascending UTF-16 code-unit order, nested members in their own order, two-space
// indentation and a final newline.
std::string serializeSettings(const SettingsState& state);

// Ascending order of UTF-16 code units, which differs from byte order for characters past
// U+FFFF (they sort before U+E000 ... U+FFFF).
bool utf16KeyLess(std::string_view a, std::string_view b);

}  // namespace zek
