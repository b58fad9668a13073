/*
 * Appends values to a buffer and overwrites length fields reserved earlier. Multi-byte numbers
 * grow the buffer in field and are laid out by patch, which also serves the later fills. The
 * public patch calls check position and range before they reach it, and record the first failure
 * in error_.
 */
#include "formats/bytes/byte_writer.hpp"

#include <bit>

namespace zek {

void ByteWriter::field(std::uint64_t value, std::size_t n) {
  data_.resize(data_.size() + n);
  patch(data_.size() - n, value, n);
}

// Has no bounds check of its own; callers make sure that at + n lies within the buffer.
void ByteWriter::patch(std::size_t at, std::uint64_t value, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t shift = 8 * (order_ == ByteOrder::Big ? n - 1 - i : i);
    data_[at + i] = static_cast<std::uint8_t>(value >> shift);
  }
}

void ByteWriter::f64(double v) {
  field(std::bit_cast<std::uint64_t>(v), 8);
}

void ByteWriter::bytes(std::span<const std::uint8_t> bytes) {
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::text(std::string_view text) {
  data_.insert(data_.end(), text.begin(), text.end());
}

void ByteWriter::padTo(std::size_t multiple, std::size_t from) {
  // A multiple of 0 would divide by zero below. With from 0, 5 bytes and a multiple of 4, three
  // zeros are added.
  if (multiple == 0 || from > data_.size()) return;
  while ((data_.size() - from) % multiple != 0) data_.push_back(0);
}

std::size_t ByteWriter::placeholderU16() {
  zeros(2);
  return data_.size() - 2;
}

std::size_t ByteWriter::placeholderU32() {
  zeros(4);
  return data_.size() - 4;
}

void ByteWriter::patchU16(std::size_t at, std::uint64_t value) {
  // The position is tested before the value: a length computed for a field too near the end wraps
  // to a huge number, and this reports the bad position instead. A failed patch changes no bytes.
  if (at + 2 > data_.size()) {
    if (ok()) error_ = "no 16-bit field at byte " + std::to_string(at);
  } else if (value > 0xFFFF) {
    if (ok()) error_ = "value " + std::to_string(value) + " does not fit a 16-bit field";
  } else {
    patch(at, value, 2);
  }
}

void ByteWriter::patchU32(std::size_t at, std::uint64_t value) {
  if (at + 4 > data_.size()) {
    if (ok()) error_ = "no 32-bit field at byte " + std::to_string(at);
  } else if (value > 0xFFFFFFFFu) {
    if (ok()) error_ = "value " + std::to_string(value) + " does not fit a 32-bit field";
  } else {
    patch(at, value, 4);
  }
}

}  // namespace zek
