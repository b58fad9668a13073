/*
 * Checks coordinate wrapping, flat index lookup under the tile modes, and the conversions between
 * modes, names and axis flags.
 */
#include <gtest/gtest.h>

#include "core/util/wrap.hpp"

namespace zek {
namespace {

TEST(Wrap, CoordAndIndex) {
  EXPECT_EQ(wrapCoord(-17, 16), 15);
  EXPECT_EQ(wrapCoord(32, 16), 0);
  EXPECT_EQ(wrapCoord(5, 16), 5);
  struct Case {
    int x, y;
    std::optional<TileMode> mode;
    std::int64_t want;
  };
  // On this 16 by 16 grid, (16, -1) wrapped on both axes becomes (0, 15), giving 15 * 16 + 0 =
  // 240. A coordinate out of range on an axis the mode does not wrap gives -1.
  const Case cases[] = {
      {-1, 0, TileMode::X, 15}, {-1, 0, TileMode::Y, -1}, {-1, 0, std::nullopt, -1},
      {3, 16, TileMode::Y, 3},  {3, 16, TileMode::X, -1}, {16, -1, TileMode::Both, 240},
      {2, 1, std::nullopt, 18},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrapIndex(c.x, c.y, 16, 16, c.mode), c.want) << c.x << "," << c.y;
  }
}

TEST(Wrap, ModeNamesAndAxes) {
  EXPECT_EQ(parseTileMode("both"), TileMode::Both);
  EXPECT_FALSE(isTileMode("xy"));
  EXPECT_EQ(tileModeName(TileMode::Y), "y");
  EXPECT_EQ(tileModeFromAxes(true, true), TileMode::Both);
  EXPECT_EQ(tileModeFromAxes(false, true), TileMode::Y);
  EXPECT_EQ(tileModeFromAxes(false, false), std::nullopt);
  EXPECT_TRUE(wrapsX(TileMode::Both));
  EXPECT_FALSE(wrapsY(TileMode::X));
  EXPECT_FALSE(wrapsX(std::nullopt));
}

}  // namespace
}  // namespace zek
