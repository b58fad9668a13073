#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zek::host {

// Whether the bytes are valid UTF-8 text.
bool isUtf8(std::string_view bytes);

enum class TextReadStatus { Ok, OsError, NotRegular, TooLarge, NotUtf8 };

struct TextRead {
  TextReadStatus status = TextReadStatus::Ok;
  std::string text;        // the content when Ok, the operating system's error text when OsError
  std::uint64_t size = 0;  // when TooLarge: the file's size, or what was read of it
};

// Reads a whole regular file (a symbolic link counts by what it points to) when it holds at
// most maxBytes: its size is taken first and the bytes read into a buffer of that size. The
// file is opened once and judged by what was opened, so a swap between the check and the read
// changes nothing; a FIFO or a device is never read (a folder answers the system's "Is a
// directory"). Never NotUtf8.
TextRead readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes);

// readWholeFile, and the bytes must be UTF-8 text.
TextRead readTextFile(const std::filesystem::path& path, std::uint64_t maxBytes);

}  // namespace zek::host
