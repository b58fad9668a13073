#include <gtest/gtest.h>

#include "composite_fixture.hpp"
#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"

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

// What an op takes as a colour: the lenient file reading above paints "red" transparent and
// "#zz8800" green; here both are refused. Six or eight digits read the same with or without
// their "#", as the file reading does; the short forms stay refused either way.
TEST(ReadColorText, TakesOnlyTheThreeFormsWithOrWithoutTheHashAndEmptyText) {
  struct Case {
    const char* text;
    std::optional<ColorValue> want;
  } cases[] = {
      {"#FF8800", 0xFF8800FF},
      {"#ff8800", 0xFF8800FF},
      {"#Ff880080", 0xFF880080},
      {"#ff880000", 0},
      {"transparent", 0},
      {"Transparent", 0},
      {"", 0},
      {"red", std::nullopt},
      {"#F00", std::nullopt},
      {"#ff00", std::nullopt},
      {"ff8800", 0xFF8800FF},
      {"00ff00", 0x00FF00FF},
      {"FF880080", 0xFF880080},
      {"ff880000", 0},
      {"f80", std::nullopt},
      {"ff00", std::nullopt},
      {"ff8800f", std::nullopt},
      {"ff8800ffee", std::nullopt},
      {"ff0000zz", std::nullopt},
      {"gg1234", std::nullopt},
      {"rgb(0,255,0)", std::nullopt},
      {" ff8800", std::nullopt},
      {"rgb(255,0,0)", std::nullopt},
      {"#ff0000zz", std::nullopt},
      {"#zzzzzz", std::nullopt},
      {"#gg1234", std::nullopt},
      {"#ff8800f", std::nullopt},
      {"#ff8800ffee", std::nullopt},
      {" #ff8800", std::nullopt},
      {"##ff8800", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readColorText(c.text), c.want) << c.text;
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

namespace zek {
namespace {

TEST(BlendOver, StraightAlphaComposite) {
  struct Case {
    ColorValue top, bottom, want;
  } cases[] = {
      {0x00000000, 0x11223344, 0x11223344},  // transparent top: bottom unchanged
      {0xFF0000FF, 0x00FF00FF, 0xFF0000FF},  // opaque top wins
      {0xFF000080, 0x00000000, 0xFF000080},  // over nothing: the top as it is
      {0xFF000080, 0x0000FFFF, 0x80007FFF},  // half red over opaque blue
      {0xFFFFFF80, 0x00000080, 0xAAAAAAC0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(blendOver(c.top, c.bottom), c.want)
        << formatHexColor(c.top) << " over " << formatHexColor(c.bottom);
}

// Colours whose exact result lies on a half: each channel rounds up, in blendOver and in the
// compositor alike (a floating-point quotient lands just below such a half and rounds down).
TEST(BlendOver, ExactHalvesRoundUpInBlendAndCompositor) {
  struct Case {
    ColorValue top, bottom, want;
  } cases[] = {
      {packColor(5, 11, 39, 1), packColor(170, 85, 170, 33), packColor(165, 83, 166, 34)},
      {packColor(0, 2, 4, 8), packColor(180, 50, 153, 17), packColor(124, 35, 106, 24)},
      {packColor(0, 15, 9, 6), packColor(85, 85, 221, 6), packColor(42, 49, 112, 12)},
      {packColor(2, 7, 27, 7), packColor(102, 204, 170, 5), packColor(43, 87, 85, 12)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatHexColor(blendOver(c.top, c.bottom)), formatHexColor(c.want));
    const Document doc =
        testing::compositeDoc(1, 1, {0, c.bottom, c.top},
                              {{.id = "below", .pixels = "1"}, {.id = "above", .pixels = "2"}});
    EXPECT_EQ(rgbaColorTextAt(flattenFrame(doc, "F"), 0), formatHexColor(c.want));
  }
}

TEST(ColorDistanceSq, SumsAllFourChannels) {
  EXPECT_EQ(colorDistanceSq(0xFF000080, 0xFF000080), 0);
  EXPECT_EQ(colorDistanceSq(0x01020304, 0x00000000), 1 + 4 + 9 + 16);
  EXPECT_EQ(colorDistanceSq(0xFFFFFFFF, 0), 4 * 255 * 255);
}

}  // namespace
}  // namespace zek
