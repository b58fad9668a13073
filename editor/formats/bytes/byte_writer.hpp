#pragma once
// Writing a file's fields into a growing buffer: numbers in one byte order, texts, padding, and
// length fields filled in once their body is written.
//
//   ByteWriter out(ByteOrder::Big);
//   const auto length = out.placeholderU32();
//   … the body …
//   out.patchLengthU32(length);   // the bytes written after the field
//
// A length or value that does not fit its field fails the writer (ok() false, error() says
// which); nothing is ever written outside the buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/result.hpp"
#include "formats/bytes/byte_order.hpp"

namespace zek {

class ByteWriter {
 public:
  explicit ByteWriter(ByteOrder order) : order_(order) {}

  void u8(std::uint8_t v) { data_.push_back(v); }
  void u16(std::uint16_t v) { field(v, 2); }
  void u32(std::uint32_t v) { field(v, 4); }
  void u64(std::uint64_t v) { field(v, 8); }
  void i16(std::int16_t v) { field(static_cast<std::uint16_t>(v), 2); }
  void i32(std::int32_t v) { field(static_cast<std::uint32_t>(v), 4); }
  void f64(double v);
  void bytes(std::span<const std::uint8_t> bytes);
  void text(std::string_view text);
  void zeros(std::size_t n) { data_.resize(data_.size() + n, 0); }
  // Zero bytes until the length counted from `from` is a multiple of `multiple`.
  void padTo(std::size_t multiple, std::size_t from = 0);

  // A field to fill in later; answers its position.
  std::size_t placeholderU16();
  std::size_t placeholderU32();
  void patchU16(std::size_t at, std::uint64_t value);
  void patchU32(std::size_t at, std::uint64_t value);
  // Fills the field at `at` with the number of bytes written after it.
  void patchLengthU16(std::size_t at) { patchU16(at, data_.size() - at - 2); }
  void patchLengthU32(std::size_t at) { patchU32(at, data_.size() - at - 4); }

  std::size_t size() const { return data_.size(); }
  const std::vector<std::uint8_t>& data() const { return data_; }
  std::vector<std::uint8_t> take() { return std::move(data_); }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Status status() const { return ok() ? Status() : Status(fail(error_)); }

 private:
  void field(std::uint64_t value, std::size_t n);
  void patch(std::size_t at, std::uint64_t value, std::size_t n);

  ByteOrder order_;
  std::vector<std::uint8_t> data_;
  std::string error_;
};

}  // namespace zek
