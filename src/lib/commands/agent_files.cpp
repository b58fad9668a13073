// The agents' file commands: reading a .zek document anywhere on the disk (and admitting
// exactly that file to the scope), writing one export file below a document's folder, and
// checking an export file's target as that write would without writing anything.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <variant>

#include "lib/commands/agent_paths.hpp"
#include "lib/commands/bodies.hpp"
#include "lib/commands/messages.hpp"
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

// Walks the folders of the target below the document's folder, following links only while
// they stay below it, and creating the missing ones when `create` is set; answers the folder
// that holds the file. Without `create`, a missing folder ends the walk: nothing below it
// exists yet, so nothing below it can lead out.
std::variant<fs::path, std::string> targetFolder(const fs::path& boundary,
                                                 const std::vector<std::string>& folders,
                                                 bool create) {
  fs::path current = boundary;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const fs::path next = current / folders[i];
    struct stat info {};
    if (::lstat(next.c_str(), &info) != 0) {
      if (errno != ENOENT) return osErrorText(errno);
      if (!create) {
        for (std::size_t rest = i; rest < folders.size(); ++rest) current /= folders[rest];
        return current;
      }
      if (::mkdir(next.c_str(), 0777) != 0 && errno != EEXIST) return osErrorText(errno);
      if (::lstat(next.c_str(), &info) != 0) return osErrorText(errno);
    }
    if (S_ISLNK(info.st_mode)) {
      std::error_code ec;
      fs::path resolved = fs::canonical(next, ec);
      if (ec) return osErrorText(ec);
      if (!within(resolved, boundary)) return std::string(msg::kTargetLeavesFolder);
      if (!fs::is_directory(resolved, ec)) return osErrorText(ENOTDIR);
      current = resolved;
    } else if (S_ISDIR(info.st_mode)) {
      current = next;
    } else {
      return osErrorText(ENOTDIR);
    }
  }
  return current;
}

struct ExportTarget {
  fs::path file;       // where the bytes go, below the resolved document folder
  std::string answer;  // the document's folder joined with `rel` as given
};

// Every check of one export file, in its order, before anything is written. The boundary is
// the folder of the document as the file-system scope admits it, the same judgement its save
// gets: a document whose folder was since replaced by a link elsewhere resolves to a path the
// scope never admitted, so neither its save nor its exports go there.
std::variant<ExportTarget, CommandResult> exportTarget(const AppHandle& app,
                                                       const DecodedArgs& args, bool create) {
  const std::string& rel = args.text("rel");
  const std::string& docPath = args.text("docPath");
  if (auto refusal = relRefusal(rel)) return refuse(*refusal);
  if (!agent_paths::isAbsoluteZekPath(docPath)) return refuse(msg::kDocPathNotAbsolute);
  if (rel.find('\0') != std::string::npos || docPath.find('\0') != std::string::npos) {
    return refuse(msg::kPathHasNul);
  }
  const std::string folder = agent_paths::folderOf(docPath);
  ExportTarget target{{}, (folder == "/" ? folder : folder + "/") + rel};
  // A trailing "/" (or "/.") names a folder, which cannot be written as a file.
  if (rel.back() == '/' || rel.ends_with("/.")) return CommandResult::failure(osErrorText(EISDIR));
  auto admitted = app.scope().admitted(docPath);
  if (!admitted) return CommandResult::failure(msg::forbiddenPath(docPath));
  const fs::path boundary = admitted->parent_path();
  std::vector<std::string> parts;
  for (auto& part : agent_paths::components("/" + rel)) parts.push_back(std::move(part));
  const std::string name = parts.back();
  parts.pop_back();

  std::error_code ec;
  if (create) {
    fs::create_directories(boundary, ec);
    if (ec) return CommandResult::failure(osErrorText(ec));
  }
  auto holder = targetFolder(boundary, parts, create);
  if (auto* error = std::get_if<std::string>(&holder)) return CommandResult::failure(*error);
  target.file = std::get<fs::path>(holder) / name;
  const fs::file_status status = fs::symlink_status(target.file, ec);
  if (fs::is_symlink(status)) return refuse(msg::kTargetIsLink);
  if (fs::is_directory(status)) return CommandResult::failure(osErrorText(EISDIR));
  return target;
}

}  // namespace

CommandResult agent_read_zek(const AppHandle& app, const DecodedArgs& args) {
  const std::string& path = args.text("path");
  if (!agent_paths::isAbsoluteZekPath(path)) return refuse(msg::kZekPathNotAbsolute);
  if (path.find('\0') != std::string::npos) return refuse(msg::kPathHasNul);
  TextRead read = readTextFile(path, kMaxAgentZekBytes);
  switch (read.status) {
    case TextReadStatus::Ok:
      break;
    case TextReadStatus::OsError:
      return CommandResult::failure(std::move(read.text));
    case TextReadStatus::NotRegular:
      return refuse(msg::kNotRegularFile);
    case TextReadStatus::TooLarge:
      return CommandResult::failure(msg::fileTooLarge(kMaxAgentZekBytes));
    case TextReadStatus::NotUtf8:
      return refuse(msg::kNotUtf8);
  }
  // Exactly this file (resolved), never its folder; a failure to admit it is not the agent's.
  app.scope().allowFile(path);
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
  const auto& [file, answer] = std::get<ExportTarget>(target);
  const auto& bytes = args.bytes("bytes");
  std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (auto error = replaceFile(file, content)) return CommandResult::failure(*error);
  return CommandResult::success(answer);
}

}  // namespace zek::host
