#pragma once
// Fast whole-buffer tests used after every change for every cel of the document view.
#include <cstdint>
#include <cstring>
#include <span>

namespace zek {

// Same length and contents.
inline bool bytesEqual(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// True for an empty buffer. Works a machine word at a time, then byte by byte.
inline bool isAllZero(std::span<const std::uint8_t> buffer) {
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= buffer.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, buffer.data() + i, sizeof word);
    if (word != 0) return false;
  }
  for (; i < buffer.size(); ++i) {
    if (buffer[i] != 0) return false;
  }
  return true;
}

}  // namespace zek
