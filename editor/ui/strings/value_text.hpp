#pragma once
#include <string>
#include <string_view>

#include "ui/strings/string_arg.hpp"

namespace zek::strings {

// Whole part grouped by thousands with ",": 12345 → "12,345".
std::string groupedText(double value);

// An argument as a placeholder shows it: numbers in their shortest text ("3", "2.5"). `format` is
// the part after "|" in the placeholder: "" (plain), "fixed1", "grouped" or "join:<separator>"
// ("fixed1" is one decimal, halves up: 3.25 → "3.3"). Formats that do not apply to the argument's
// kind leave it plain; an absent argument shows "undefined".
std::string argumentText(const StringArg& arg, std::string_view format);

}  // namespace zek::strings
