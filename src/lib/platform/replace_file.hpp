#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lib/platform/folder_handle.hpp"

namespace zek::host {

// Writes the bytes as the file's whole content through a temporary file in the same folder
// and a rename, so that a failed write leaves any old file whole. A replaced file keeps its
// permissions; a new one gets the usual ones. The folder is synced after the rename, and
// temporary files that earlier saves of the same file left when they were killed are removed
// first. Nothing on success, else the operating system's error text, or the refusal of a
// target that is there and is not a regular file or whose name holds a control character.
std::optional<std::string> replaceFile(const std::filesystem::path& target, std::string_view bytes);

// The same for the file `name` (one plain component) inside an open folder: the temporary file
// is created, written, renamed and on failure removed relative to the folder's handle, never
// through a link, so a folder swapped after it was opened cannot redirect the write. `shown` is
// the target's path for the log.
std::optional<std::string> replaceFileAt(const FolderHandle& folder, const std::string& name,
                                         std::string_view bytes, const std::string& shown);

// Removes the temporary files (".<name>.<digits>.tmp", regular files only) that saves of this
// file left when they were killed, and logs how many went. A save still at work holds its
// temporary file locked, so it is left alone. A document's open calls this.
void removeLeftTemporaries(const std::filesystem::path& target);

}  // namespace zek::host
