/*
 * Turns numbers, text and raw bytes into one growing buffer in a single byte order, checking
 * integer ranges on the way. The integer calls test their value with fits and append it through
 * put, which makes room and lets write lay down the bytes. A size field is reserved by placeholder
 * and overwritten later by fill or fillSince. Range failures meet in error_, which finish checks
 * before it gives the buffer away.
 */
#include "formats/binary/byte_writer.hpp"

#include <bit>
#include <cstring>
#include <limits>

namespace zek {

ByteWriter::ByteWriter(ByteOrder order) : order_(order) {}

// Keeps only the first failure. The appending callers write 0 for a rejected value, so the offsets
// of later fields do not shift.
bool ByteWriter::fits(std::int64_t value, std::int64_t low, std::int64_t high, const char* what) {
  if (value >= low && value <= high) return true;
  if (error_.empty())
    error_ = "value " + std::to_string(value) + " does not fit a " + what + " field";
  return false;
}

// Overwrites bytes that must already exist. 0x2004 with width 2 becomes 04 20 in little-endian
// (shifts 0, 8) and 20 04 in big-endian (shifts 8, 0).
void ByteWriter::write(std::size_t at, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) {
    const int shift = 8 * (order_ == ByteOrder::Little ? i : width - 1 - i);
    bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> shift);
  }
}

void ByteWriter::put(std::uint64_t value, int width) {
  const std::size_t at = bytes_.size();
  bytes_.resize(at + static_cast<std::size_t>(width));
  write(at, value, width);
}

void ByteWriter::u8(std::int64_t value) {
  put(fits(value, 0, 0xFF, "BYTE") ? static_cast<std::uint64_t>(value) : 0, 1);
}

void ByteWriter::u16(std::int64_t value) {
  put(fits(value, 0, 0xFFFF, "WORD") ? static_cast<std::uint64_t>(value) : 0, 2);
}

void ByteWriter::i16(std::int64_t value) {
  put(fits(value, -0x8000, 0x7FFF, "SHORT") ? static_cast<std::uint16_t>(value) : 0, 2);
}

void ByteWriter::u32(std::int64_t value) {
  put(fits(value, 0, 0xFFFFFFFFLL, "DWORD") ? static_cast<std::uint64_t>(value) : 0, 4);
}

void ByteWriter::i32(std::int64_t value) {
  put(fits(value, std::numeric_limits<std::int32_t>::min(),
           std::numeric_limits<std::int32_t>::max(), "LONG")
          ? static_cast<std::uint32_t>(value)
          : 0,
      4);
}

void ByteWriter::f64(double value) {
  put(std::bit_cast<std::uint64_t>(value), 8);
}

void ByteWriter::zeros(std::size_t count) {
  bytes_.resize(bytes_.size() + count, 0);
}

void ByteWriter::raw(const std::uint8_t* data, std::size_t count) {
  if (count == 0) return;
  bytes_.insert(bytes_.end(), data, data + count);
}

void ByteWriter::text(std::string_view text) {
  raw(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

ByteWriter::Field ByteWriter::placeholder(int width) {
  const Field field{bytes_.size(), width};
  zeros(static_cast<std::size_t>(width));
  return field;
}

void ByteWriter::fill(Field field, std::int64_t value) {
  // A 1-byte field allows up to (1 << 8) - 1 = 255. A refused value, negative ones included,
  // leaves the field's bytes as they were.
  const std::int64_t high = field.width >= 4 ? 0xFFFFFFFFLL : (std::int64_t{1} << (8 * field.width)) - 1;
  if (!fits(value, 0, high, field.width == 1 ? "BYTE" : field.width == 2 ? "WORD" : "DWORD"))
    return;
  write(field.at, static_cast<std::uint64_t>(value), field.width);
}

// For a 4-byte field at offset 10 in a 30-byte buffer, since gives 20, and an adjust of -4 stores
// 16.
void ByteWriter::fillSince(Field field, std::int64_t adjust) {
  fill(field, static_cast<std::int64_t>(since(field)) + adjust);
}

Result<ByteWriter::Bytes> ByteWriter::finish() && {
  if (!error_.empty()) return fail(error_);
  return std::move(bytes_);
}

}  // namespace zek
