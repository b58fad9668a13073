#include "lib/platform/replace_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string_view>

#include "lib/platform/os_error.hpp"

namespace zek::host {

namespace {

std::string temporaryName(const std::filesystem::path& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return std::string(".")
      .append(target.filename().string())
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

// Removes the temporary files of saves of this target that did not finish (the process was
// killed before its rename). A save still at work holds a lock on its temporary file, so it
// is left alone.
void removeLeftTemporaries(const std::filesystem::path& target) {
  const std::string name = target.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!isTemporaryOf(it->path().filename().native(), name)) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

// Makes a rename in the folder durable; a file system that cannot sync folders is fine.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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

}  // namespace

std::optional<std::string> replaceFile(const std::filesystem::path& target,
                                       std::string_view bytes) {
  std::filesystem::path folder = target.parent_path();
  removeLeftTemporaries(target);
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = folder / temporaryName(target);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return osErrorText(errno);
  ::flock(fd, LOCK_EX);  // ours while it is written: another save does not take it for left over
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
  }
  int error = 0;
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) error = errno ? errno : EIO;
  // Renamed while the lock is held, so that no other save takes the file for left over.
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    ::close(fd);
    return osErrorText(error);
  }
  ::close(fd);
  syncFolder(folder);
  return std::nullopt;
}

}  // namespace zek::host
