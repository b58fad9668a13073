#include "shell/app/save_names.hpp"

#include <string_view>

#include "core/export/export_names.hpp"
#include "shell/tabs/document_tab.hpp"

namespace zek {

namespace {

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string withoutTail(std::string text, std::string_view tail) {
  if (endsWith(text, tail)) text.resize(text.size() - tail.size());
  return text;
}

}  // namespace

// A title is the tab's name, which the user may have given separators or control characters;
// the proposal stays a name inside the dialog's folder.
std::string suggestedSaveName(const std::string& title) {
  const std::string name = safeFileName(title);
  if (endsWith(name, ".zek")) return name;
  return withoutTail(name, ".vurle") + ".zek";
}

std::string suggestedSaveAsName(const std::string& title, const std::optional<std::string>& path) {
  if (!path) return suggestedSaveName(title);
  const std::string name = pathTitle(*path);
  if (endsWith(name, ".vurle")) return withoutTail(name, ".vurle") + ".zek";
  return name;
}

}  // namespace zek
