#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/raster/dither.hpp"
#include "core/raster/gradient.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

std::string rows(const DitherMask& m) {
  std::string out;
  for (int y = 0; y < m.h; ++y) {
    if (y) out += " / ";
    for (int x = 0; x < m.w; ++x) out += ditherMaskAt(m, x, y) ? '#' : '.';
  }
  return out;
}

TEST(Dither, PatternsAreBuiltFromTheBayerMatrix) {
  struct Case {
    const char* id;
    int threshold;
    const char* rows;
  };
  const Case cases[] = {
      {"d18", 2, "#... / .... / ..#. / ...."},  {"d14", 4, "#.#. / .... / #.#. / ...."},
      {"d12", 8, "#.#. / .#.# / #.#. / .#.#"},  {"d34", 12, "#### / .#.# / #### / .#.#"},
      {"d78", 14, "#### / ##.# / #### / .###"},
  };
  ASSERT_EQ(ditherPatterns().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& p = ditherPatterns()[i];
    EXPECT_EQ(p.id, cases[i].id);
    EXPECT_EQ(ditherPatternIds[i], cases[i].id);
    EXPECT_EQ(p.threshold, cases[i].threshold);
    EXPECT_EQ(rows(p.mask), cases[i].rows) << p.id;
    EXPECT_EQ(ditherMask(cases[i].id), &p.mask);
  }
  EXPECT_EQ(defaultDitherPattern, "d12");
}

TEST(Dither, RecognisesOnlyThePatternIds) {
  for (auto id : ditherPatternIds) EXPECT_TRUE(isDitherPattern(id)) << id;
  for (const char* id : {"", "d16", "D12", "d12 ", "checker"})
    EXPECT_FALSE(isDitherPattern(id)) << id;
  EXPECT_EQ(ditherMask("d99"), nullptr);
  EXPECT_TRUE(isDitherPattern(Json("d34")));
  for (const char* json : {"12", "null", "[\"d12\"]", "{\"pattern\":\"d12\"}"})
    EXPECT_FALSE(isDitherPattern(Json::parse(json))) << json;
}

TEST(Dither, MasksTileFromTheCanvasOriginThroughNegativeCoordinates) {
  const DitherMask& d12 = *ditherMask("d12");
  EXPECT_FALSE(ditherMaskAt(d12, -1, 0));
  EXPECT_TRUE(ditherMaskAt(d12, -1, -1));
  const DitherMask& d18 = *ditherMask("d18");
  for (int y = -9; y <= 9; ++y)
    for (int x = -9; x <= 9; ++x)
      EXPECT_EQ(ditherMaskAt(d18, x, y), ditherMaskAt(d18, x + 4 * 7, y - 4 * 5)) << x << "," << y;
  EXPECT_TRUE(ditherMaskAt(d18, -4, -4));
  EXPECT_TRUE(ditherMaskAt(d18, -2, -2));
  EXPECT_FALSE(ditherMaskAt(d18, -1, -1));
}

TEST(Dither, MaskOfAnotherSizeTilesByItsOwnSize) {
  DitherMask stripes{2, 1, {1, 0}};
  EXPECT_TRUE(ditherMaskAt(stripes, -2, 5));
  EXPECT_FALSE(ditherMaskAt(stripes, -3, -7));
  DitherMask broken{4, 4, {1}};  // fewer cells than w * h
  EXPECT_FALSE(ditherMaskAt(broken, 3, 3));
}

TEST(BayerThreshold, GivesSixteenEvenlySpacedThresholds) {
  EXPECT_DOUBLE_EQ(bayerThreshold(0, 0), 1.0 / 32);
  EXPECT_DOUBLE_EQ(bayerThreshold(0, 3), 31.0 / 32);
  EXPECT_DOUBLE_EQ(bayerThreshold(-4, -1), 31.0 / 32);  // (0, 3) of the tile
  EXPECT_DOUBLE_EQ(bayerThreshold(-1, -2), 9.5 / 16);   // (3, 2) of the tile
  std::set<double> all;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) all.insert(bayerThreshold(x, y));
  EXPECT_EQ(all.size(), 16u);
}

TEST(GradientStep, BandsCutTheAxisIntoEqualParts) {
  // n = 3 along x from 0 to 30: 0 for t < 1/3, 1 for 1/3 <= t < 2/3, 2 from there on.
  const PixelPoint from{0, 0}, to{30, 0};
  struct Case {
    int x, expected;
  };
  const Case cases[] = {{-5, 0}, {0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {30, 2}, {44, 2}};
  for (auto c : cases) EXPECT_EQ(gradientStep(c.x, 7, from, to, 3, true), c.expected) << c.x;
}

TEST(GradientStep, DitherMixesNeighbouringStopsInProportion) {
  // Two stops from x = 0 to x = 16: at a stop's centre a pixel takes that stop; before
  // `from` and past `to` the ends hold.
  const PixelPoint from{0, 0}, to{16, 0};
  // Half-way, over the 16 cells of the tile (shifting the axis with the column so that t
  // stays 1/2), the upper stop takes 8 cells.
  int upper = 0;
  for (int ox = 0; ox < 4; ++ox)
    for (int y = 0; y < 4; ++y) upper += gradientStep(8 + ox, y, {ox, 0}, {16 + ox, 0}, 2, false);
  EXPECT_EQ(upper, 8);
  EXPECT_EQ(gradientStep(-3, 0, from, to, 2, false), 0);
  EXPECT_EQ(gradientStep(20, 3, from, to, 2, false), 1);
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(gradientStep(4, y, from, to, 2, false), 0);   // t = 1/4: the first stop's centre
    EXPECT_EQ(gradientStep(12, y, from, to, 2, false), 1);  // t = 3/4: the second's
  }
  // The projection uses the pixel's own coordinates and both axes.
  EXPECT_EQ(gradientStep(3, 3, {0, 0}, {6, 6}, 2, true), 1);
  EXPECT_EQ(gradientStep(2, 3, {0, 0}, {6, 6}, 2, true), 0);
}

}  // namespace
}  // namespace zek
