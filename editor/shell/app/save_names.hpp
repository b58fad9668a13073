#pragma once
// The file names the save dialogs propose for a tab.
#include <optional>
#include <string>

namespace zek {

// Save: the title when it ends in ".zek"; otherwise the title with a final ".vurle" removed
// and ".zek" added.
std::string suggestedSaveName(const std::string& title);
// Save As: for a tab with a file, the file's name with a final ".vurle" replaced by ".zek";
// otherwise the Save proposal of the title.
std::string suggestedSaveAsName(const std::string& title, const std::optional<std::string>& path);

}  // namespace zek
