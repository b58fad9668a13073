#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Path texts as the agents' file commands read them: on the text alone, nothing resolved.
namespace zek::host::agent_paths {

// The non-empty components of an absolute path, "." components left out.
std::vector<std::string> components(std::string_view path);
// "/" followed by the components joined with "/"; "/" for none.
std::string joinAbsolute(const std::vector<std::string>& parts, std::size_t count);
// The path without its last component ("/" for a file in the root or for the root itself).
std::string folderOf(std::string_view path);
// Absolute, and the last component's extension is exactly "zek" (".zek" alone has none).
bool isAbsoluteZekPath(std::string_view path);
// The first control character (below U+0020, or U+007F) of the text, if it holds one.
std::optional<unsigned char> controlCharacterIn(std::string_view text);

}  // namespace zek::host::agent_paths
