#include <filesystem>

#include "lib/commands/bodies.hpp"
#include "lib/commands/messages.hpp"
#include "lib/platform/replace_file.hpp"
#include "lib/scope/fs_scope.hpp"

namespace zek::host {

namespace fs = std::filesystem;

namespace {

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

// The anchor's path without its last component; nothing for the root.
std::optional<fs::path> folderOf(std::string anchor) {
  while (anchor.size() > 1 && anchor.back() == '/') anchor.pop_back();
  if (anchor == "/") return std::nullopt;
  return fs::path(anchor).parent_path();
}

}  // namespace

CommandResult write_beside(const AppHandle& app, const DecodedArgs& args) {
  const std::string& anchor = args.text("anchor");
  const std::string& name = args.text("name");
  if (anchor.empty() || anchor.front() != '/') {
    return CommandResult::failure(std::string(msg::kAnchorNotAbsolute));
  }
  if (!isPlainFileName(name)) return CommandResult::failure(std::string(msg::kNameNotPlain));
  if (!folderOf(anchor)) return CommandResult::failure(std::string(msg::kAnchorNoParent));
  // Beside the file the scope admitted: an anchor that is a link is followed to its target.
  auto admitted = app.scope().admitted(anchor);
  if (!admitted) return CommandResult::failure(std::string(msg::kAnchorNotAllowed));
  auto folder = folderOf(admitted->string());
  if (!folder) return CommandResult::failure(std::string(msg::kAnchorNoParent));
  fs::path target = *folder / name;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    return CommandResult::failure(std::string(msg::kTargetIsLink));
  }
  if (auto error = replaceFile(target, args.text("text"))) return CommandResult::failure(*error);
  return CommandResult::success(target.string());
}

}  // namespace zek::host
