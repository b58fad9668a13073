#include "ui/settings/settings_storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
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

std::optional<std::string> SettingsFile::loadSettingsText() {
  if (path_.empty()) return std::nullopt;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::optional<std::string> SettingsFile::saveSettingsText(const std::string& text) {
  if (path_.empty()) return std::string(settings_messages::kNoHome);
  return writeFileReplacing(path_, text);
}

std::optional<std::string> SettingsFile::keepDamaged(const std::string& text) {
  if (path_.empty()) return std::string(settings_messages::kNoHome);
  return writeFileReplacing(backupPath(), text);
}

}  // namespace zek
