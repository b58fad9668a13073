#include "lib/platform/folder_handle.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "lib/commands/agent_paths.hpp"

namespace zek::host {

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Why `name` in `parent` did not open as a folder: a link is ELOOP whatever the system said.
int folderOpenError(int parent, const std::string& name, int error) {
  struct stat info {};
  if (error != ENOENT && ::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(info.st_mode)) return ELOOP;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  }
  return error;
}

}  // namespace

std::variant<FolderHandle, int> openSubfolder(const FolderHandle& parent, const std::string& name,
                                              bool create) {
  int fd = ::openat(parent.fd(), name.c_str(), kFolderFlags);
  if (fd < 0 && errno == ENOENT && create) {
    if (::mkdirat(parent.fd(), name.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    fd = ::openat(parent.fd(), name.c_str(), kFolderFlags);
  }
  if (fd < 0) return folderOpenError(parent.fd(), name, errno);
  return FolderHandle(fd);
}

std::variant<FolderHandle, int> openFolderNoFollow(std::string_view absolute, bool create) {
  if (absolute.empty() || absolute.front() != '/') return EINVAL;
  FolderHandle current(::open("/", kFolderFlags));
  if (!current.isOpen()) return errno;
  for (const std::string& part : agent_paths::components(absolute)) {
    if (part == "..") return EINVAL;
    auto next = openSubfolder(current, part, create);
    if (auto* error = std::get_if<int>(&next)) return *error;
    current = std::move(std::get<FolderHandle>(next));
  }
  return current;
}

}  // namespace zek::host
