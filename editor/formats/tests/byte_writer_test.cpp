#include "formats/binary/byte_writer.hpp"

#include <gtest/gtest.h>

namespace zek {
namespace {

using Bytes = ByteWriter::Bytes;

Bytes fields(ByteOrder order) {
  ByteWriter out(order);
  const auto size = out.placeholder(4);
  out.u8(0xAB);
  out.u16(0xA5E0);
  out.i16(-2);
  out.u32(0x01020304);
  out.i32(-1);
  out.text("8BIM");
  out.fillSince(size);
  return *std::move(out).finish();
}

TEST(ByteWriter, WritesEachFieldInItsByteOrderAndFillsSizesAfterTheBody) {
  EXPECT_EQ(fields(ByteOrder::Little),
            (Bytes{21, 0, 0, 0, 0xAB, 0xE0, 0xA5, 0xFE, 0xFF, 4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF,
                   '8', 'B', 'I', 'M'}));
  EXPECT_EQ(fields(ByteOrder::Big),
            (Bytes{0, 0, 0, 21, 0xAB, 0xA5, 0xE0, 0xFF, 0xFE, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF,
                   '8', 'B', 'I', 'M'}));

  ByteWriter section(ByteOrder::Big);
  const auto length = section.placeholder(4);
  section.f64(90.0);
  section.fillSince(length, -4);  // a length that does not count itself
  EXPECT_EQ(*std::move(section).finish(),
            (Bytes{0, 0, 0, 8, 0x40, 0x56, 0x80, 0, 0, 0, 0, 0}));
}

TEST(ByteWriter, AValueOutsideItsFieldFailsTheWholeWriteAndKeepsTheFirstReason) {
  struct Case {
    const char* name;
    void (*write)(ByteWriter&);
    const char* error;
  };
  const Case cases[] = {
      {"negative word", [](ByteWriter& w) { w.u16(-1); }, "value -1 does not fit a WORD field"},
      {"short too large", [](ByteWriter& w) { w.i16(40000); },
       "value 40000 does not fit a SHORT field"},
      {"dword past 4 GiB", [](ByteWriter& w) { w.u32(std::int64_t{1} << 32); },
       "value 4294967296 does not fit a DWORD field"},
      {"word size of a long body",
       [](ByteWriter& w) {
         const auto size = w.placeholder(2);
         w.zeros(70000);
         w.fillSince(size);
         w.u8(256);  // a later failure does not replace the first
       },
       "value 70002 does not fit a WORD field"},
  };
  for (const Case& c : cases) {
    ByteWriter out(ByteOrder::Little);
    c.write(out);
    EXPECT_FALSE(out.ok()) << c.name;
    auto result = std::move(out).finish();
    ASSERT_FALSE(result) << c.name;
    EXPECT_EQ(result.error(), c.error) << c.name;
  }
}

}  // namespace
}  // namespace zek
