#include <gtest/gtest.h>

#include "core/color/okhsl.hpp"

namespace zek {
namespace {

TEST(Okhsl, GreysBlackAndWhiteHaveNoHue) {
  const Okhsl grey = rgbToOkhsl(128, 128, 128);
  EXPECT_EQ(grey.h, 0);
  EXPECT_EQ(grey.s, 0);
  EXPECT_EQ(rgbToOkhsl(0, 0, 0).l, 0);
  const Okhsl white = rgbToOkhsl(255, 255, 255);
  EXPECT_NEAR(white.l, 1, 1e-6);
  EXPECT_EQ(white.s, 0);
  for (double h : {0.0, 0.3, 0.77}) {
    const RgbBytes c = okhslToRgb(h, 0, 0.5);
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << h;
    EXPECT_EQ(okhslToHex(h, 0.7, 1), "#ffffff");
  }
}

TEST(Okhsl, EverySrgbColourRoundTrips) {
  EXPECT_EQ(okhslToHex(hexToOkhsl("#3e63dd").h, hexToOkhsl("#3e63dd").s, hexToOkhsl("#3e63dd").l),
            "#3e63dd");
  int failures = 0;
  for (int r = 0; r < 256; r += 5)
    for (int g = 0; g < 256; g += 5)
      for (int b = 0; b < 256; b += 5) {
        const Okhsl o = rgbToOkhsl(r, g, b);
        if (!(okhslToRgb(o.h, o.s, o.l) == RgbBytes{r, g, b})) ++failures;
      }
  EXPECT_EQ(failures, 0);
}

TEST(Okhsl, SaturationReachesOneAtTheGamutEdge) {
  for (const char* edge : {"#ff0000", "#00ff00", "#0000ff", "#ffff00"})
    EXPECT_NEAR(hexToOkhsl(edge).s, 1, 1e-3) << edge;
  EXPECT_LT(hexToOkhsl("#c08080").s, 0.8);
}

TEST(ShiftHexOkhsl, WrapsHueAndClampsTheRest) {
  EXPECT_EQ(shiftHexOkhsl("#ff0000", 360, 0, 0), "#ff0000");
  EXPECT_EQ(shiftHexOkhsl("#ff0000", -720, 0, 0), "#ff0000");
  EXPECT_EQ(shiftHexOkhsl("#ff0000", 0, 0, 200), "#ffffff");
  EXPECT_EQ(shiftHexOkhsl("#FF0000AA", 0, 0, -200), "#000000");
  EXPECT_EQ(shiftHexOkhsl("#3e63dd", 0, 0, 0), "#3e63dd");
}

TEST(InterpolateRampColors, WorkedValues) {
  using V = std::vector<std::string>;
  EXPECT_EQ(interpolateRampColors("#000000", "#FFFFFF", 3), (V{"#000000", "#636363", "#ffffff"}));
  EXPECT_EQ(interpolateRampColors("#000000", "#FFFFFF", 2), (V{"#000000", "#ffffff"}));
  EXPECT_EQ(interpolateRampColors("#ff000080", "#0000ffff", 2), (V{"#ff0000", "#0000ff"}));
  EXPECT_TRUE(interpolateRampColors("#000000", "#ffffff", 1).empty());
  EXPECT_TRUE(interpolateRampColors("#000000", "#ffffff", 2.5).empty());
  // A twist turns the middle but never the ends.
  const V plain = interpolateRampColors("#ff0000", "#0000ff", 5);
  const V twisted = interpolateRampColors("#ff0000", "#0000ff", 5, 90);
  ASSERT_EQ(twisted.size(), 5u);
  EXPECT_EQ(twisted.front(), "#ff0000");
  EXPECT_EQ(twisted.back(), "#0000ff");
  EXPECT_NE(twisted[2], plain[2]);
}

TEST(ToByte, ClampsRoundsAndRejectsNonFinite) {
  struct Case {
    double v;
    int want;
  } cases[] = {{-3, 0}, {254.5, 255}, {300, 255}, {12.49, 12}, {0.0 / 0.0, 0}, {1.0 / 0.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(toByte(c.v), c.want) << c.v;
}

}  // namespace
}  // namespace zek
