#include "ui/settings/settings_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "ui/settings/settings_messages.hpp"

namespace zek {
namespace {

std::string osError(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

// Writes the whole text and makes it durable; answers errno or 0.
int writeAll(const std::filesystem::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  std::size_t done = 0;
  int err = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

}  // namespace

std::optional<std::string> writeFileReplacing(const std::filesystem::path& target,
                                              const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) return osError(ec.value());
  auto temp = target;
  temp += std::string(".").append(std::to_string(::getpid())).append(".tmp");
  if (int err = writeAll(temp, text)) {
    ::unlink(temp.c_str());
    return osError(err);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return osError(err);
  }
  return std::nullopt;
}

SettingsFile::SettingsFile(std::filesystem::path homeFolder)
    : path_(homeFolder.empty() ? std::filesystem::path()
                               : homeFolder / ".zekeditor" / "settings.json") {}

SettingsFile SettingsFile::inHome() {
  const char* home = std::getenv("HOME");
  return SettingsFile(home && *home ? std::filesystem::path(home) : std::filesystem::path());
}

std::filesystem::path SettingsFile::backupPath() const {
  auto p = path_;
  if (!p.empty()) p += ".bak";
  return p;
}

Result<std::optional<std::string>> SettingsFile::loadSettingsText() {
  if (path_.empty()) return std::optional<std::string>();
  // Non-blocking, so that a FIFO put in the file's place does not wait for a writer.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Nothing there: no file, or a file where a folder on the way should be.
    if (errno == ENOENT || errno == ENOTDIR) return std::optional<std::string>();
    return fail(osError(errno));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(osError(errno));
  if (!S_ISREG(info.st_mode)) return fail(std::string(settings_messages::kNotRegularFile));
  // The size found is only a start: one byte past the cap tells a file that grew meanwhile.
  std::string text(
      std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), kMaxSettingsFileBytes) + 1,
      '\0');
  std::size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(osError(errno));
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
    if (filled == text.size() && text.size() <= kMaxSettingsFileBytes) {
      text.resize(std::min<std::uint64_t>(text.size() * 2, kMaxSettingsFileBytes + 1));
    }
  }
  if (filled > kMaxSettingsFileBytes) {
    return fail(settings_messages::fileTooLarge(kMaxSettingsFileBytes));
  }
  text.resize(filled);
  return std::optional<std::string>(std::move(text));
}

std::optional<std::string> SettingsFile::saveSettingsText(const std::string& text) {
  if (path_.empty()) return std::string(settings_messages::kNoHome);
  return writeFileReplacing(path_, text);
}

std::optional<std::string> SettingsFile::keepDamaged(const std::string& text) {
  if (path_.empty()) return std::string(settings_messages::kNoHome);
  return writeFileReplacing(backupPath(), text);
}

std::optional<std::string> SettingsFile::keepUnreadable() {
  if (path_.empty()) return std::string(settings_messages::kNoHome);
  // Moved, never copied: the entry itself (a large file whole, a FIFO, a link with its target
  // untouched) becomes the backup, and the next save writes a new regular file.
  if (::rename(path_.c_str(), backupPath().c_str()) != 0) return osError(errno);
  return std::nullopt;
}

}  // namespace zek
