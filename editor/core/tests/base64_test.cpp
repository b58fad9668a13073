#include <gtest/gtest.h>

#include "core/util/base64.hpp"

namespace zek {
namespace {

TEST(Base64, EncodesWithPadding) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* text;
  } cases[] = {{{}, ""},
               {{'f'}, "Zg=="},
               {{'f', 'o'}, "Zm8="},
               {{'f', 'o', 'o'}, "Zm9v"},
               {{0, 255, 254, 62, 63}, "AP/+Pj8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(bytesToBase64(c.bytes), c.text);
    const auto back = base64ToBytes(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.bytes);
  }
}

TEST(Base64, StrictDecodingRefusesMalformedText) {
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9*", "=Zm9", "Zg=a",
                          "Zm9vY*Fy", "Zm9=YmFy", "*m9vYmFy"})
    EXPECT_FALSE(base64ToBytes(bad)) << bad;
}

// Decoded into a given length: the bytes cut there or padded with zeros, and the whole text
// checked however much of it is kept.
TEST(Base64, DecodesIntoAGivenLength) {
  const std::vector<std::uint8_t> bytes = {0, 255, 254, 62, 63};
  for (std::size_t length = 0; length <= 8; ++length) {
    std::vector<std::uint8_t> want = bytes;
    want.resize(length, 0);
    const auto got = base64ToBytes("AP/+Pj8=", length);
    ASSERT_TRUE(got) << length;
    EXPECT_EQ(*got, want) << length;
  }
  EXPECT_EQ(base64ToBytes("", 3), (std::vector<std::uint8_t>{0, 0, 0}));
  for (const char* bad : {"Zg", "Zm9vY*Fy", "Zm9=YmFy", "Zm9vYmF*", "Zm9vYm=y"})
    for (std::size_t length : {0, 1, 3, 9}) EXPECT_FALSE(base64ToBytes(bad, length)) << bad;
}

}  // namespace
}  // namespace zek
