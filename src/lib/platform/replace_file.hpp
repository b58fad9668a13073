#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zek::host {

// Writes the bytes as the file's whole content through a temporary file in the same folder
// and a rename, so that a failed write leaves any old file whole. A replaced file keeps its
// permissions; a new one gets the usual ones. The folder is synced after the rename, and
// temporary files that earlier saves of the same file left when they were killed are removed
// first. Nothing on success, else the operating system's error text.
std::optional<std::string> replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace zek::host
