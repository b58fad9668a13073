/*
 * Reads, replaces and extends files through POSIX calls, reporting a failure as text and a
 * successful write as an empty optional. Both text overloads wrap their string as a single piece,
 * so all content passes through the same sink and write loop. Replacing goes through a temporary
 * file and a rename, while appending writes straight into the existing file.
 */
#include "formats/timelapse/timelapse_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace zek::timelapse_store {

std::string osReason(int error) {
  return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

namespace {

std::optional<std::string> makeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // A folder that already exists sets no error, so this can run before every write.
  if (error) return error.message() + " (os error " + std::to_string(error.value()) + ")";
  return std::nullopt;
}

std::optional<std::string> writeAll(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so each round continues after the bytes already
    // accepted.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return osReason(errno);
    done += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// Writes each piece until one fails; answers the first failure's reason.
std::optional<std::string> writePieces(int fd, const Pieces& pieces) {
  std::optional<std::string> error;
  pieces([&](std::string_view piece) {
    // Once a write has failed, later pieces are skipped even if the producer ignores the false it
    // was given, so nothing lands after a gap.
    if (!error) error = writeAll(fd, piece);
    return !error;
  });
  return error;
}

std::optional<std::string> writeFile(const std::string& path, const Pieces& pieces, int flags) {
  if (auto error = makeFolder(path)) return error;
  const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return osReason(errno);
  auto error = writePieces(fd, pieces);
  // Closing can be what reports a failed write, but an earlier error is kept because it came
  // first.
  if (::close(fd) != 0 && !error) error = osReason(errno);
  return error;
}

}  // namespace

ReadResult readFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file gives the default result rather than Failed, so callers can tell it from one
    // that exists but cannot be read.
    if (errno == ENOENT) return {};
    return {ReadResult::Kind::Failed, {}, osReason(errno)};
  }
  ReadResult result{ReadResult::Kind::Read, {}, {}};
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Replacing the whole result drops the text read so far, so a failed read never passes for a
      // short file.
      result = {ReadResult::Kind::Failed, {}, osReason(errno)};
      break;
    }
    if (n == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

std::optional<std::string> writeNew(const std::string& path, const std::string& text) {
  return writeNew(path, [&](const auto& sink) { sink(text); });
}

std::optional<std::string> writeNew(const std::string& path, const Pieces& pieces) {
  // Beside the target, so the rename stays within one file system and swaps the file in one step;
  // the process id keeps two running programs off each other's temporary file.
  const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
  if (auto error = writeFile(temporary, pieces, O_TRUNC)) {
    ::unlink(temporary.c_str());
    return error;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first, because the unlink may overwrite errno.
    const int error = errno;
    ::unlink(temporary.c_str());
    return osReason(error);
  }
  return std::nullopt;
}

std::optional<std::string> append(const std::string& path, const std::string& text) {
  return append(path, [&](const auto& sink) { sink(text); });
}

std::optional<std::string> append(const std::string& path, const Pieces& pieces) {
  if (auto error = makeFolder(path)) return error;
  // Opened for reading too, since the last byte is inspected below; O_APPEND puts every write at
  // the file's end.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return osReason(errno);
  // A line cut short (the program was killed while appending) is closed first, so the new
  // lines are not glued onto it and lost with it.
  char last = '\n';
  const off_t size = ::lseek(fd, 0, SEEK_END);
  // For 10 bytes this reads offset 9. An empty file, a failed seek (-1) or a failed read leaves
  // '\n', so no break is added.
  if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
  auto error = last == '\n' ? std::nullopt : writeAll(fd, "\n");
  if (!error) error = writePieces(fd, pieces);
  if (::close(fd) != 0 && !error) error = osReason(errno);
  return error;
}

void remove(const std::string& path) {
  ::unlink(path.c_str());
}

bool exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

}  // namespace zek::timelapse_store
