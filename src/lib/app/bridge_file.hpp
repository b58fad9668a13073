#pragma once
#include <filesystem>
#include <optional>

namespace zek::host {

// The user's home folder from HOME; nothing when it is unset or empty.
std::optional<std::filesystem::path> homeFolder();

// The agent bridge's discovery file, "bridge.json" in the folder ".zekeditor" of the home
// folder; nothing when the user has no home folder.
std::optional<std::filesystem::path> bridge_file();

}  // namespace zek::host
