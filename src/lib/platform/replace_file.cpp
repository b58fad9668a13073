#include "lib/platform/replace_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>
#include <vector>

#include "lib/app/logging.hpp"
#include "lib/commands/agent_paths.hpp"
#include "lib/commands/messages.hpp"
#include "lib/platform/os_error.hpp"

namespace zek::host {

namespace {

std::string temporaryName(const std::string& name) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return std::string(".")
      .append(name)
      .append(".")
      .append(std::to_string(random() % 1000000000))
      .append(".tmp");
}

// A name temporaryName gives for this target: ".<name>.<digits>.tmp".
bool isTemporaryOf(std::string_view entry, const std::string& name) {
  const std::string_view suffix = ".tmp";
  if (entry.size() < name.size() + 2 + 1 + suffix.size() || entry.front() != '.') return false;
  entry.remove_prefix(1);
  if (entry.substr(0, name.size()) != name || entry[name.size()] != '.') return false;
  entry.remove_prefix(name.size() + 1);
  if (entry.substr(entry.size() - suffix.size()) != suffix) return false;
  entry.remove_suffix(suffix.size());
  return !entry.empty() && entry.find_first_not_of("0123456789") == std::string_view::npos;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in the folder is still the file open as `fd`.
bool nameHolds(int folder, const std::string& name, int fd) {
  struct stat byName {
  }, byHandle{};
  return ::fstatat(folder, name.c_str(), &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &byHandle) == 0 && sameFile(byName, byHandle);
}

// The folder's entries; none when it cannot be read.
std::vector<std::string> entriesOf(int folder) {
  std::vector<std::string> names;
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

// Removes one left temporary file when it is a regular file that no save holds locked.
bool removeIfLeft(int folder, const std::string& entry) {
  struct stat info {};
  if (::fstatat(folder, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
    return false;
  const int fd = ::openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  // Locked by us, and still the file of that name: no save owns it.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && nameHolds(folder, entry, fd)) {
    removed = ::unlinkat(folder, entry.c_str(), 0) == 0;
  }
  ::close(fd);
  return removed;
}

void removeLeftTemporariesAt(int folder, const std::string& name, const std::string& shown) {
  std::size_t removed = 0;
  for (const std::string& entry : entriesOf(folder)) {
    if (isTemporaryOf(entry, name) && removeIfLeft(folder, entry)) ++removed;
  }
  if (removed > 0)
    moduleLogger(msg::kLogTargetFiles)->info(msg::leftTemporariesRemoved(removed, shown));
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A fresh temporary file for `name`, created in the folder and locked; -1 with errno set when
// none could be made. A file that another save's clean-up took between its creation and its
// lock is given up for a new one.
int createTemporary(int folder, const std::string& name, std::string* temp) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    *temp = temporaryName(name);
    const int fd =
        ::openat(folder, temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    ::flock(fd, LOCK_EX);  // ours while it is written: another save does not take it for left over
    if (nameHolds(folder, *temp, fd)) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::optional<std::string> replaceFileAt(const FolderHandle& folder, const std::string& name,
                                         std::string_view bytes, const std::string& shown) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    return osErrorText(EISDIR);
  }
  if (auto control = agent_paths::controlCharacterIn(name)) {
    return msg::nameHasControlCharacter(*control);
  }
  const int dir = folder.fd();
  struct stat old {};
  const bool exists = ::fstatat(dir, name.c_str(), &old, 0) == 0;
  if (exists && S_ISDIR(old.st_mode)) return osErrorText(EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return std::string(msg::kTargetNotRegular);
  removeLeftTemporariesAt(dir, name, shown);
  std::string temp;
  const int fd = createTemporary(dir, name, &temp);
  if (fd < 0) return osErrorText(errno);
  if (exists) ::fchmod(fd, old.st_mode & 07777);
  int error = 0;
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno ? errno : EIO;
  // Renamed while the lock is held, so that no other save takes the file for left over.
  if (error == 0 && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlinkat(dir, temp.c_str(), 0);
    ::close(fd);
    return osErrorText(error);
  }
  ::close(fd);
  ::fsync(dir);  // the rename made durable; a file system that cannot sync folders is fine
  return std::nullopt;
}

std::optional<std::string> replaceFile(const std::filesystem::path& target,
                                       std::string_view bytes) {
  const std::filesystem::path folder = target.parent_path();
  FolderHandle dir(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.isOpen()) return osErrorText(errno);
  return replaceFileAt(dir, target.filename().string(), bytes, target.string());
}

void removeLeftTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  FolderHandle dir(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.isOpen()) removeLeftTemporariesAt(dir.fd(), target.filename().string(), target.string());
}

}  // namespace zek::host
