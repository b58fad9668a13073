#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/strings/string_arg.hpp"

namespace zek::strings {

// A text of the string table with named placeholders: "{count}" or "{count|fixed1}".
// A placeholder is "{", a name (a letter, then letters and digits), optionally "|" and a
// format, and "}"; any other brace is ordinary text.
struct Placeholder {
  std::string name;
  std::string format;
};

std::vector<Placeholder> placeholdersOf(std::string_view text);

// Fills the placeholders: `names` are the entry's argument names in call order and `args`
// the values in the same order (missing ones count as absent). A placeholder whose name is
// not among `names` is left as it is.
std::string renderTemplate(std::string_view text, const std::vector<std::string>& names,
                           const std::vector<StringArg>& args);

}  // namespace zek::strings
