// The byte layer every binary reader and writer stands on: reads never pass the end, a failure
// sticks, lengths are patched in place, and inflation gives exactly the promised size.

#include <gtest/gtest.h>

#include "formats/bytes/byte_reader.hpp"
#include "formats/bytes/byte_writer.hpp"
#include "formats/bytes/zlib_stream.hpp"

namespace zek {
namespace {

TEST(ByteLayer, WriterAndReaderAgreeInBothByteOrders) {
  for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
    ByteWriter out(order);
    out.u8(0xAB);
    out.u16(0x1234);
    out.i16(-2);
    out.u32(0xDEADBEEF);
    out.i32(-70000);
    out.f64(90.5);
    out.text("8BIM");
    ByteReader in(out.data(), order);
    EXPECT_EQ(in.u8(), 0xAB);
    EXPECT_EQ(in.u16(), 0x1234);
    EXPECT_EQ(in.i16(), -2);
    EXPECT_EQ(in.u32(), 0xDEADBEEFu);
    EXPECT_EQ(in.i32(), -70000);
    EXPECT_EQ(in.f64(), 90.5);
    EXPECT_EQ(in.text(4), "8BIM");
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(in.ok());
  }
  ByteWriter big(ByteOrder::Big);
  big.u16(0x0102);
  ByteWriter little(ByteOrder::Little);
  little.u16(0x0102);
  EXPECT_EQ(big.data(), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(little.data(), (std::vector<std::uint8_t>{2, 1}));
}

TEST(ByteLayer, AReadPastTheEndFailsOnceAndForAll) {
  const std::vector<std::uint8_t> data{1, 2, 3};
  ByteReader in(data, ByteOrder::Big);
  EXPECT_EQ(in.u16(), 0x0102);
  EXPECT_EQ(in.u32(), 0u);  // only one byte left
  EXPECT_FALSE(in.ok());
  const std::string first = in.error();
  EXPECT_NE(first.find("data ends"), std::string::npos) << first;
  EXPECT_EQ(in.u8(), 0);  // the byte that is there is not read either
  EXPECT_TRUE(in.bytes(1).empty());
  in.failWith("later message");
  EXPECT_EQ(in.error(), first);

  ByteReader outer(data, ByteOrder::Big);
  ByteReader part = outer.take(2);
  EXPECT_EQ(part.u16(), 0x0102);
  EXPECT_EQ(part.u8(), 0);  // a part ends where it was cut
  EXPECT_FALSE(part.ok());
  EXPECT_TRUE(outer.ok());
  EXPECT_EQ(outer.u8(), 3);
  ByteReader tooLong = outer.take(1);
  EXPECT_FALSE(tooLong.ok());
  EXPECT_FALSE(outer.ok());

  ByteReader seeking(data, ByteOrder::Big);
  seeking.seek(3);
  EXPECT_TRUE(seeking.ok());
  seeking.seek(4);
  EXPECT_FALSE(seeking.ok());
}

TEST(ByteLayer, LengthsArePatchedAfterTheirBody) {
  ByteWriter out(ByteOrder::Big);
  const auto length = out.placeholderU32();
  out.text("abc");
  out.padTo(4, length + 4);
  out.patchLengthU32(length);
  EXPECT_EQ(out.data(), (std::vector<std::uint8_t>{0, 0, 0, 4, 'a', 'b', 'c', 0}));
  EXPECT_TRUE(out.ok());

  ByteWriter small(ByteOrder::Little);
  const auto field = small.placeholderU16();
  small.zeros(70000);
  small.patchLengthU16(field);
  EXPECT_FALSE(small.ok());
  EXPECT_NE(small.error().find("70000"), std::string::npos) << small.error();
  ByteWriter none(ByteOrder::Little);
  none.patchU32(0, 1);  // no such field: refused, nothing written
  EXPECT_FALSE(none.ok());
  EXPECT_EQ(none.size(), 0u);
}

TEST(ByteLayer, InflateGivesExactlyThePromisedSize) {
  std::vector<std::uint8_t> plain(300000);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7 / 5);
  auto packed = deflateBytes(plain);
  ASSERT_TRUE(packed) << packed.error();
  auto back = inflateExact(*packed, plain.size());
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, plain);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> stream;
    std::size_t expected;
    const char* message;
  };
  std::vector<std::uint8_t> cut(packed->begin(), packed->begin() + packed->size() / 2);
  const std::vector<Case> refusals = {
      {"more than promised", *packed, plain.size() - 1, "more than"},
      {"fewer than promised", *packed, plain.size() + 1, "inflates to 300000 of 300001"},
      {"cut short", cut, plain.size(), "ends early"},
      {"not zlib", {1, 2, 3, 4, 5}, 10, "cannot inflate"},
      {"empty", {}, 10, "ends early"},
  };
  for (const auto& c : refusals) {
    auto result = inflateExact(c.stream, c.expected);
    ASSERT_FALSE(result) << c.name;
    EXPECT_NE(result.error().find(c.message), std::string::npos)
        << c.name << ": " << result.error();
  }
  auto nothing = deflateBytes({});
  ASSERT_TRUE(nothing);
  auto empty = inflateExact(*nothing, 0);
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace zek
