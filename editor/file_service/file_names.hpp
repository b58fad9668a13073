#pragma once
// The pieces of a chosen path that the file operations name things by.

#include <string>
#include <string_view>

namespace zek {

// The part after the last of the separators ("/" alone, or "/" and "\").
std::string lastPathSegment(std::string_view path, std::string_view separators = "/");
// "a.b.png" → "a.b"; a name without an extension is kept.
std::string withoutLastExtension(std::string_view name);
// The name without a final `suffix` compared in ASCII lower case ("Hero.PNG" → "Hero").
std::string withoutSuffixIgnoringCase(std::string_view name, std::string_view suffix);
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);
// A name that stays inside its folder: not empty, not "." or "..", no "/", "\" or NUL.
bool isPlainFileName(std::string_view name);

}  // namespace zek
