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

}  // namespace
}  // namespace zek
