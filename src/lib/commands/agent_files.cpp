// The agents' file commands: reading a .zek document anywhere on the disk (and admitting
// exactly that file to the scope), writing one export file below a document's folder, and
// checking an export file's target as that write would without writing anything.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <variant>

#include "lib/commands/agent_paths.hpp"
#include "lib/commands/bodies.hpp"
#include "lib/commands/messages.hpp"
#include "lib/platform/folder_handle.hpp"
#include "lib/platform/os_error.hpp"
#include "lib/platform/replace_file.hpp"
#include "lib/platform/text_file.hpp"
#include "lib/scope/fs_scope.hpp"

namespace zek::host {

namespace fs = std::filesystem;

namespace {

CommandResult refuse(std::string_view message) {
  return CommandResult::failure(std::string(message));
}

// The checks on `rel`, in their order; nothing when it is plain relative segments.
std::optional<std::string_view> relRefusal(const std::string& rel) {
  if (rel.empty()) return msg::kTargetEmpty;
  if (rel.find('\\') != std::string::npos) return msg::kTargetBackslash;
  if (rel.front() == '/') return msg::kTargetNotPlain;
  std::size_t at = 0, index = 0;
  for (; at <= rel.size(); ++index) {
    std::size_t end = std::min(rel.find('/', at), rel.size());
    std::string_view segment(rel.data() + at, end - at);
    if (segment == ".." || (segment == "." && index == 0)) return msg::kTargetNotPlain;
    at = end + 1;
  }
  return std::nullopt;
}

bool within(const fs::path& path, const fs::path& folder) {
  const std::string& p = path.native();
  const std::string& f = folder.native();
  if (f == "/") return true;
  return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/');
}

// A second handle of the same open folder.
FolderHandle sameFolder(const FolderHandle& folder) {
  return FolderHandle(::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0));
}

// The folder at these components below `from`, none of them a link.
std::variant<FolderHandle, int> walkBelow(const FolderHandle& from,
                                          const std::vector<std::string>& parts) {
  FolderHandle current = sameFolder(from);
  if (!current.isOpen()) return errno;
  for (const std::string& part : parts) {
    auto next = openSubfolder(current, part, false);
    if (auto* error = std::get_if<int>(&next)) return *error;
    current = std::move(std::get<FolderHandle>(next));
  }
  return current;
}

// Walks the folders of the target below the document's folder, each opened relative to the
// one above it without following links, creating the missing ones when `create` is set; answers
// the folder that holds the file. A link is followed only while it leads below the document's
// folder: it is resolved by path, checked, and walked again from the document's folder without
// following links, so that a link put in place of a folder after the check fails the walk
// instead of leading it elsewhere. Without `create`, a missing folder ends the walk with no
// folder: nothing below it exists yet, so nothing below it can lead out.
std::variant<FolderHandle, std::string> targetFolder(const FolderHandle& boundary,
                                                     const fs::path& boundaryPath,
                                                     const std::vector<std::string>& folders,
                                                     bool create) {
  FolderHandle current = sameFolder(boundary);
  if (!current.isOpen()) return osErrorText(errno);
  fs::path currentPath = boundaryPath;
  for (const std::string& folder : folders) {
    auto next = openSubfolder(current, folder, create);
    if (auto* opened = std::get_if<FolderHandle>(&next)) {
      current = std::move(*opened);
      currentPath /= folder;
      continue;
    }
    const int error = std::get<int>(next);
    if (error == ENOENT && !create) return FolderHandle();
    if (error != ELOOP) return osErrorText(error);
    std::error_code ec;
    fs::path resolved = fs::canonical(currentPath / folder, ec);
    if (ec) return osErrorText(ec);
    if (!within(resolved, boundaryPath)) return std::string(msg::kTargetLeavesFolder);
    const std::string below = resolved.native().substr(boundaryPath.native().size());
    auto again = walkBelow(boundary, agent_paths::components(below));
    if (auto* failed = std::get_if<int>(&again)) {
      if (*failed == ELOOP) return std::string(msg::kTargetLeavesFolder);
      return osErrorText(*failed);
    }
    current = std::move(std::get<FolderHandle>(again));
    currentPath = std::move(resolved);
  }
  return current;
}

struct ExportTarget {
  FolderHandle folder;  // the folder that holds the file; none when the check found it missing
  std::string name;     // the file's name in it
  std::string answer;   // the document's folder joined with `rel` as given
};

// Every check of one export file, in its order, before anything is written. The boundary is
// the folder of the document as the file-system scope admits it, the same judgement its save
// gets: a document whose folder was since replaced by a link elsewhere resolves to a path the
// scope never admitted, so neither its save nor its exports go there. The boundary is opened
// from the root without following links, so a swap after that judgement fails the same way.
std::variant<ExportTarget, CommandResult> exportTarget(const AppHandle& app,
                                                       const DecodedArgs& args, bool create) {
  const std::string& rel = args.text("rel");
  const std::string& docPath = args.text("docPath");
  if (auto refusal = relRefusal(rel)) return refuse(*refusal);
  if (!agent_paths::isAbsoluteZekPath(docPath)) return refuse(msg::kDocPathNotAbsolute);
  if (rel.find('\0') != std::string::npos || docPath.find('\0') != std::string::npos) {
    return refuse(msg::kPathHasNul);
  }
  if (auto control = agent_paths::controlCharacterIn(rel)) {
    return CommandResult::failure(msg::targetHasControlCharacter(*control));
  }
  const std::string folder = agent_paths::folderOf(docPath);
  ExportTarget target{{}, {}, (folder == "/" ? folder : folder + "/") + rel};
  // A trailing "/" (or "/.") names a folder, which cannot be written as a file.
  if (rel.back() == '/' || rel.ends_with("/.")) return CommandResult::failure(osErrorText(EISDIR));
  auto admitted = app.scope().admitted(docPath);
  if (!admitted) return CommandResult::failure(scopeRefusal(docPath));
  const fs::path boundaryPath = admitted->parent_path();
  std::vector<std::string> parts = agent_paths::components("/" + rel);
  target.name = parts.back();
  parts.pop_back();

  auto boundary = openFolderNoFollow(boundaryPath.native(), create);
  if (auto* error = std::get_if<int>(&boundary)) {
    if (*error == ENOENT && !create) return target;
    if (*error == ELOOP) return CommandResult::failure(scopeRefusal(docPath));
    return CommandResult::failure(osErrorText(*error));
  }
  auto holder = targetFolder(std::get<FolderHandle>(boundary), boundaryPath, parts, create);
  if (auto* error = std::get_if<std::string>(&holder)) return CommandResult::failure(*error);
  target.folder = std::move(std::get<FolderHandle>(holder));
  if (!target.folder.isOpen()) return target;
  struct stat info {};
  if (::fstatat(target.folder.fd(), target.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(info.st_mode)) return refuse(msg::kTargetIsLink);
    if (S_ISDIR(info.st_mode)) return CommandResult::failure(osErrorText(EISDIR));
    if (!S_ISREG(info.st_mode)) return refuse(msg::kTargetNotRegular);
  }
  return target;
}

}  // namespace

CommandResult agent_read_zek(const AppHandle& app, const DecodedArgs& args) {
  const std::string& path = args.text("path");
  if (!agent_paths::isAbsoluteZekPath(path)) return refuse(msg::kZekPathNotAbsolute);
  if (path.find('\0') != std::string::npos) return refuse(msg::kPathHasNul);
  TextRead read = readTextFile(path, kMaxAgentZekBytes);
  if (read.status != TextReadStatus::Ok)
    return CommandResult::failure(msg::textReadRefusal(read, kMaxAgentZekBytes));
  // Exactly this file (resolved), never its folder; a failure to admit it is not the agent's.
  app.scope().allowFile(path);
  if (auto resolved = app.scope().admitted(path)) removeLeftTemporaries(*resolved);
  return CommandResult::success(std::move(read.text));
}

CommandResult agent_check_file(const AppHandle& app, const DecodedArgs& args) {
  auto target = exportTarget(app, args, false);
  if (auto* refusal = std::get_if<CommandResult>(&target)) return std::move(*refusal);
  return CommandResult::success(std::get<ExportTarget>(target).answer);
}

CommandResult agent_write_file(const AppHandle& app, const DecodedArgs& args) {
  auto target = exportTarget(app, args, true);
  if (auto* refusal = std::get_if<CommandResult>(&target)) return std::move(*refusal);
  const ExportTarget& file = std::get<ExportTarget>(target);
  const auto& bytes = args.bytes("bytes");
  std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (auto error = replaceFileAt(file.folder, file.name, content, file.answer)) {
    return CommandResult::failure(*error);
  }
  return CommandResult::success(file.answer);
}

}  // namespace zek::host
