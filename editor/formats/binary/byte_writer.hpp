#pragma once
// One growing byte buffer for the binary file writers (Aseprite little-endian, PSD big-endian):
// fixed-width fields, raw bytes, and size fields that are written as placeholders and filled
// in once the body after them is known.
//
// A value that does not fit its field (a negative WORD, a body past 4 GiB in a DWORD size) is
// never truncated: the writer keeps the first such failure and `finish` answers it, so a
// writer checks once at the end instead of after every field.
//
//   ByteWriter out(ByteOrder::Little);
//   const auto size = out.placeholder(4);  // DWORD size of the chunk, itself included
//   out.u16(0x2004);
//   …
//   out.fillSince(size);                    // bytes from the size field to the end
//   Result<Bytes> file = std::move(out).finish();
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"

namespace zek {

enum class ByteOrder { Little, Big };

class ByteWriter {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Where a placeholder field lies: its offset and width in bytes (1, 2 or 4).
  struct Field {
    std::size_t at = 0;
    int width = 0;
  };

  explicit ByteWriter(ByteOrder order);

  void u8(std::int64_t value);
  void u16(std::int64_t value);
  void i16(std::int64_t value);
  void u32(std::int64_t value);
  void i32(std::int64_t value);
  // IEEE 754 double, 8 bytes in the writer's byte order.
  void f64(double value);
  void zeros(std::size_t count);
  void raw(const std::uint8_t* data, std::size_t count);
  void raw(const Bytes& bytes) { raw(bytes.data(), bytes.size()); }
  // The bytes of the text as they are (ASCII keys, UTF-8 names), no length, no terminator.
  void text(std::string_view text);

  // An unsigned field of `width` bytes holding 0 for now.
  Field placeholder(int width);
  // Writes an unsigned value into a placeholder; too large for the field, the writer fails.
  void fill(Field field, std::int64_t value);
  // Fills the field with the number of bytes from its first byte to the end of the buffer
  // (the field itself included), plus `adjust`: Aseprite sizes count themselves, PSD section
  // lengths (adjust −width) do not.
  void fillSince(Field field, std::int64_t adjust = 0);
  // Bytes written from the field's first byte to the end.
  std::size_t since(Field field) const { return bytes_.size() - field.at; }

  std::size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The bytes, or the first failure.
  Result<Bytes> finish() &&;

 private:
  void put(std::uint64_t value, int width);
  void write(std::size_t at, std::uint64_t value, int width);
  bool fits(std::int64_t value, std::int64_t low, std::int64_t high, const char* what);

  ByteOrder order_;
  Bytes bytes_;
  std::string error_;
};

}  // namespace zek
