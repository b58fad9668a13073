/*
 * Publishes how to reach the running bridge as a JSON file in the home folder and takes it away
 * again. Writing goes through a temporary file that is renamed over the real one, so a reader
 * finds the old content or the new, never a part. Removal first reads the file back and compares
 * its process id. Failures of writing come back as text, while removal reports nothing.
 */
#include "bridge/discovery.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace zek::bridge {
namespace fs = std::filesystem;

// For example, 13 on Linux gives "Permission denied (os error 13)".
std::string os_error_text(int error_number) {
  return std::string(std::strerror(error_number)) + " (os error " + std::to_string(error_number) +
         ")";
}

std::optional<fs::path> bridge_file_in(const std::string& home) {
  if (home.empty()) return std::nullopt;
  return fs::path(home) / ".zekeditor" / "bridge.json";
}

std::optional<fs::path> bridge_file() {
  const char* home = std::getenv("HOME");
  return bridge_file_in(home ? home : "");
}

namespace {

// Writes all of `text` to a new owner-only file; returns errno, 0 on success.
int write_private(const fs::path& path, const std::string& text) {
  // O_EXCL insists on a new file, because the 0600 mode has no effect on one that already exists.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    ::unlink(path.c_str());  // left over from a run that died mid-write
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0) return errno;
  std::size_t done = 0;
  int failure = 0;
  while (done < text.size() && failure == 0) {
    // A write may take only a part: if 60 of 100 bytes go out, the next call starts at 60 with 40
    // left. An interrupted call is simply tried again.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) failure = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  // The descriptor is closed after a failure too, but the first error is the one reported.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  return failure;
}

}  // namespace

std::optional<std::string> write_discovery_file(const fs::path& file, std::uint32_t pid,
                                                std::uint16_t port, const std::string& token) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return os_error_text(ec.value());
  const nlohmann::json content{{"pid", pid}, {"port", port}, {"token", token}};
  fs::path temp = file;
  // The temporary file sits in the same folder, since rename cannot cross file systems.
  temp += ".tmp" + std::to_string(pid);
  if (const int failure = write_private(temp, content.dump(2)); failure != 0) {
    ::unlink(temp.c_str());
    return os_error_text(failure);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    // Saved at once, as unlink may change errno.
    const int failure = errno;
    ::unlink(temp.c_str());
    return os_error_text(failure);
  }
  return std::nullopt;
}

void remove_own_discovery_file(const fs::path& file, std::uint32_t pid) {
  // The size first, then one read of it.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::string text;
  // For a file that cannot be opened tellg() gives -1, so the text stays empty.
  if (const std::streamoff size = in.tellg(); size > 0) {
    text.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    text.resize(static_cast<std::size_t>(in.gcount()));
  }
  // With exceptions off, bad or empty text gives a discarded value, which is not an object, and
  // the file stays.
  const auto content = nlohmann::json::parse(text, nullptr, false);
  if (!content.is_object() || content.value("pid", nlohmann::json()) != pid) return;
  ::unlink(file.c_str());
}

}  // namespace zek::bridge
