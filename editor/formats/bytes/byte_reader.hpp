#pragma once
// Reading fields out of a file's bytes with every read checked against the end.
//
// A read past the end fails the reader once and for all: it answers zeros (and empty spans)
// from then on, ok() turns false and error() keeps the first message. Code that loops over a
// count read from the file checks ok() in the loop, and checks it before acting on a value.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/util/result.hpp"
#include "formats/bytes/byte_order.hpp"

namespace zek {

class ByteReader {
 public:
  ByteReader(std::span<const std::uint8_t> data, ByteOrder order) : data_(data), order_(order) {}

  std::size_t pos() const { return pos_; }
  std::size_t size() const { return data_.size(); }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool has(std::size_t n) const { return ok() && n <= remaining(); }
  bool atEnd() const { return pos_ == data_.size(); }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Status status() const { return ok() ? Status() : Status(fail(error_)); }
  // Fails the reader with a message of the format's own (the first failure is kept).
  void failWith(std::string message);

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  std::uint64_t u64();
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  double f64();

  // The next n bytes (empty when they are not all there); the reader moves past them.
  std::span<const std::uint8_t> bytes(std::size_t n);
  std::string_view text(std::size_t n);
  void skip(std::size_t n) { (void)bytes(n); }
  // Moves to an absolute position inside the data.
  void seek(std::size_t pos);

  // A reader over the next n bytes, in the same byte order; this reader moves past them. When
  // they are not all there both fail.
  ByteReader take(std::size_t n);

 private:
  bool need(std::size_t n);
  std::uint64_t unsignedField(std::size_t n);

  std::span<const std::uint8_t> data_;
  ByteOrder order_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace zek
