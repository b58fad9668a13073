#pragma once
#include <string>
#include <string_view>

#include "shell/strings/string_arg.hpp"

namespace zek::strings {

// A number as a browser's String(n) prints it: "3", "-2.5", "0.1", "1e-7", "NaN".
std::string numberText(double value);

// One decimal, halves rounded up: 3.25 → "3.3", 2 → "2.0".
std::string fixedOneText(double value);

// Whole part grouped by thousands with ",": 12345 → "12,345".
std::string groupedText(double value);

// An argument as a placeholder shows it. `format` is the part after "|" in the
// placeholder: "" (plain), "fixed1", "grouped" or "join:<separator>". Formats that do not
// apply to the argument's kind leave it plain; an absent argument shows "undefined".
std::string argumentText(const StringArg& arg, std::string_view format);

}  // namespace zek::strings
