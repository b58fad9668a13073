/*
 * Walks a position through a borrowed span of bytes and decodes fields from it. Number reads go
 * through unsignedField and block reads through bytes; both ask need first and advance only when
 * it agrees. Once error_ is set, need refuses even a zero-byte read. The spans and texts handed
 * out are views, so the underlying data must outlive them.
 */
#include "formats/bytes/byte_reader.hpp"

#include <bit>
#include <cstring>

namespace zek {

void ByteReader::failWith(std::string message) {
  // An empty message is replaced because ok() takes an empty error_ to mean success.
  if (ok()) error_ = message.empty() ? "bad data" : std::move(message);
}

bool ByteReader::need(std::size_t n) {
  if (!ok()) return false;
  // Comparing with what remains avoids the overflow that pos_ + n could have for a huge n.
  if (n <= remaining()) return true;
  failWith("data ends at byte " + std::to_string(data_.size()) + " (" + std::to_string(n) +
           " bytes needed at byte " + std::to_string(pos_) + ")");
  return false;
}

std::uint64_t ByteReader::unsignedField(std::size_t n) {
  if (!need(n)) return 0;
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Takes the most significant byte first: little-endian 34 12 is read at index 1, then 0,
    // giving 0x1234.
    const std::size_t at = order_ == ByteOrder::Big ? i : n - 1 - i;
    value = (value << 8) | data_[pos_ + at];
  }
  pos_ += n;
  return value;
}

std::uint8_t ByteReader::u8() {
  return static_cast<std::uint8_t>(unsignedField(1));
}
std::uint16_t ByteReader::u16() {
  return static_cast<std::uint16_t>(unsignedField(2));
}
std::uint32_t ByteReader::u32() {
  return static_cast<std::uint32_t>(unsignedField(4));
}
std::uint64_t ByteReader::u64() {
  return unsignedField(8);
}
double ByteReader::f64() {
  return std::bit_cast<double>(unsignedField(8));
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t n) {
  if (!need(n)) return {};
  auto out = data_.subspan(pos_, n);
  pos_ += n;
  return out;
}

std::string_view ByteReader::text(std::size_t n) {
  auto span = bytes(n);
  return {reinterpret_cast<const char*>(span.data()), span.size()};
}

void ByteReader::seek(std::size_t pos) {
  if (!ok()) return;
  // A position equal to the size is allowed and leaves the reader at its end.
  if (pos > data_.size()) {
    failWith("position " + std::to_string(pos) + " is past the end of the data (" +
             std::to_string(data_.size()) + " bytes)");
    return;
  }
  pos_ = pos;
}

ByteReader ByteReader::take(std::size_t n) {
  ByteReader part(bytes(n), order_);
  // The part starts as a fresh reader over an empty span, so the failure has to be copied into it.
  if (!ok()) part.failWith(error_);
  return part;
}

}  // namespace zek
