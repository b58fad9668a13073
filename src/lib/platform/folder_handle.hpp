#pragma once
// Folders opened once and then written relative to their handle, so that a folder swapped for a
// symbolic link after it was checked cannot redirect what is written. Portable POSIX: openat
// with O_NOFOLLOW | O_DIRECTORY for every component.
#include <string>
#include <string_view>
#include <variant>

namespace zek::host {

// An open folder (its descriptor, closed with the handle).
class FolderHandle {
 public:
  FolderHandle() = default;
  explicit FolderHandle(int fd) : fd_(fd) {}
  FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderHandle& operator=(FolderHandle&& other) noexcept;
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  ~FolderHandle();

  int fd() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The folder `name` inside `parent`, never through a link. With `create`, a missing folder is
// made first. Fails with the errno: ENOENT when it is missing (and not made), ELOOP when the
// name is a symbolic link, ENOTDIR when it is something else.
std::variant<FolderHandle, int> openSubfolder(const FolderHandle& parent, const std::string& name,
                                              bool create);

// The folder at an absolute path, walked from the root one component at a time without
// following any link (see openSubfolder for `create` and the failures).
std::variant<FolderHandle, int> openFolderNoFollow(std::string_view absolute, bool create);

}  // namespace zek::host
