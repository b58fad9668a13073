#include <gtest/gtest.h>

#include "core/color/color_value.hpp"

namespace zek {
namespace {

TEST(ParseHexColor, ReadsTextForms) {
  struct Case {
    const char* text;
    ColorValue want;
  } cases[] = {
      {"#FF8800", 0xFF8800FF},
      {"#ff8800", 0xFF8800FF},
      {"ff8800", 0xFF8800FF},
      {"#ff880080", 0xFF880080},
      {"#ff880000", 0},
      {"transparent", 0},
      {"TRANSPARENT", 0},
      {"", 0},
      {"#f80", 0},
      {"#ff8800ffee", 0xFF8800FF},
      {"#ff8800f", 0xFF8800FF},  // a lone 7th digit is ignored
      {"#zz8800", 0x008800FF},
      {"#ff8800zz", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(parseHexColor(c.text), c.want) << c.text;
}

TEST(FormatHexColor, WritesLowerCaseAndTransparent) {
  struct Case {
    ColorValue value;
    const char* want;
  } cases[] = {{0xFF8800FF, "#ff8800"},
               {0xFF880080, "#ff880080"},
               {0, "transparent"},
               {0xABCDEF00, "transparent"},
               {0x0000000F, "#0000000f"}};
  for (const auto& c : cases) EXPECT_EQ(formatHexColor(c.value), c.want);
}

TEST(PackColor, TakesChannelsModulo256AndZeroesTransparent) {
  EXPECT_EQ(packColor(255, 136, 0), 0xFF8800FFu);
  EXPECT_EQ(packColor(256, -1, 511, 128), 0x00FFFF80u);
  EXPECT_EQ(packColor(12, 34, 56, 0), 0u);
  EXPECT_EQ(packColor(12, 34, 56, 256), 0u);
  EXPECT_EQ(unpackColor(0x11223344), (Rgba{0x11, 0x22, 0x33, 0x44}));
}

}  // namespace
}  // namespace zek
