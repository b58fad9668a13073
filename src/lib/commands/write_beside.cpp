#include <cerrno>
#include <filesystem>
#include <variant>

#include "lib/commands/bodies.hpp"
#include "lib/commands/messages.hpp"
#include "lib/platform/os_error.hpp"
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

// Every check of a write beside the anchor, in its order; the file it would write.
std::variant<fs::path, CommandResult> besideTarget(const AppHandle& app, const DecodedArgs& args) {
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
  const fs::file_status status = fs::symlink_status(target, ec);
  if (fs::is_symlink(status)) return CommandResult::failure(std::string(msg::kTargetIsLink));
  if (fs::is_directory(status)) return CommandResult::failure(osErrorText(EISDIR));
  return target;
}

}  // namespace

CommandResult check_beside(const AppHandle& app, const DecodedArgs& args) {
  auto target = besideTarget(app, args);
  if (auto* refusal = std::get_if<CommandResult>(&target)) return std::move(*refusal);
  return CommandResult::success(std::get<fs::path>(target).string());
}

CommandResult write_beside(const AppHandle& app, const DecodedArgs& args) {
  auto target = besideTarget(app, args);
  if (auto* refusal = std::get_if<CommandResult>(&target)) return std::move(*refusal);
  const fs::path& file = std::get<fs::path>(target);
  if (auto error = replaceFile(file, args.text("text"))) return CommandResult::failure(*error);
  return CommandResult::success(file.string());
}

}  // namespace zek::host
