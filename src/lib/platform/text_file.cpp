#include "lib/platform/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "lib/platform/os_error.hpp"

namespace zek::host {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

TextRead osFailure(int error) {
  return {TextReadStatus::OsError, osErrorText(error)};
}

}  // namespace

bool isUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int length = sequenceLength(lead);
    if (length == 0 || i + length > bytes.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
    }
    if (length >= 3) {
      const auto second = static_cast<unsigned char>(bytes[i + 1]);
      // No overlong forms, no surrogates, nothing above U+10FFFF.
      if (lead == 0xE0 && second < 0xA0) return false;
      if (lead == 0xED && second > 0x9F) return false;
      if (lead == 0xF0 && second < 0x90) return false;
      if (lead == 0xF4 && second > 0x8F) return false;
    }
    i += length;
  }
  return true;
}

TextRead readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  // Non-blocking, so that opening a FIFO does not wait for a writer.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return osFailure(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return osFailure(errno);
  if (S_ISDIR(info.st_mode)) return osFailure(EISDIR);
  if (!S_ISREG(info.st_mode)) return {TextReadStatus::NotRegular, {}};
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > maxBytes) return {TextReadStatus::TooLarge, {}, size};
  TextRead read;
  // One byte more than the size tells a file that grew meanwhile; only then does the buffer
  // grow (up to one byte past the cap), so that a file read as it was stated is allocated once.
  read.text.resize(static_cast<std::size_t>(size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == read.text.size()) {
      if (filled > maxBytes) return {TextReadStatus::TooLarge, {}, filled};
      read.text.resize(std::min<std::uint64_t>(maxBytes + 1, filled + 65536));
    }
    const ssize_t n = ::read(fd.get(), read.text.data() + filled, read.text.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return osFailure(errno);
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  read.text.resize(filled);
  if (filled > maxBytes) return {TextReadStatus::TooLarge, {}, filled};
  return read;
}

TextRead readTextFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  TextRead read = readWholeFile(path, maxBytes);
  if (read.status == TextReadStatus::Ok && !isUtf8(read.text)) return {TextReadStatus::NotUtf8};
  return read;
}

}  // namespace zek::host
