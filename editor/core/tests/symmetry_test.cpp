/*
 * Checks how mirror names and doubled axis positions become a compiled symmetry group, and which
 * pixels that group yields for one painted pixel. The compile tests compare group sizes, matrix
 * order and the pointers handed out by a shared cache. The image tests pass compiled groups
 * through a small helper and compare pixel lists, order included. The cache outlives a single
 * test, so tests that count its entries clear it first.
 */
#include <gtest/gtest.h>

#include "core/symmetry/compiled_symmetry.hpp"

namespace zek {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

Pixels images(const CompiledSymmetryPtr& c, int x, int y, int w, int h,
              std::optional<TileMode> mode = std::nullopt) {
  // The buffer holds x and y alternately, so the returned count is in pixels and image i sits at
  // 2i and 2i + 1.
  SymmetryImageBuffer buf{};
  const int n = symmetryImages(*c, x, y, w, h, buf, mode);
  Pixels out;
  for (int i = 0; i < n; ++i) out.emplace_back(buf[2 * i], buf[2 * i + 1]);
  return out;
}

TEST(CompileSymmetry, GroupSizeAndDroppedDiagonals) {
  struct Case {
    // Twice the axis position: 16 puts the axis between two pixels, 15 through the middle of one.
    // A diagonal swaps the offsets from both axes, which lands on whole pixels only when the two
    // values share a parity.
    int ax2, by2;
    std::vector<std::string> mirrors;
    int count;  // 0 = none
  };
  const Case cases[] = {
      {16, 16, {}, 0},         {16, 16, {"x"}, 2}, {16, 16, {"y", "x"}, 4},
      {16, 16, {"x", "d"}, 8}, {16, 16, {"d"}, 2}, {16, 16, {"d", "a"}, 4},
      {16, 15, {"d"}, 0},       // mixed parity drops the diagonals
      {16, 15, {"x", "d"}, 2},  // leaving the x mirror alone
      {15, 17, {"a"}, 2},       // both odd keeps them
      {16, 16, {"q"}, 0},
  };
  for (const auto& c : cases) {
    const auto compiled = compileSymmetry(c.ax2, c.by2, c.mirrors);
    EXPECT_EQ(compiled ? compiled->count : 0, c.count) << c.ax2 << "/" << c.by2;
  }
}

TEST(CompileSymmetry, IdentityFirstThenBreadthFirst) {
  const auto c = compileSymmetry(16, 16, {"x", "y"});
  ASSERT_TRUE(c);
  const std::vector<std::int8_t> mats(c->mats.begin(), c->mats.begin() + 16);
  EXPECT_EQ(mats, (std::vector<std::int8_t>{1, 0, 0, 1, -1, 0, 0, 1, 1, 0, 0, -1, -1, 0, 0, -1}));
}

TEST(CompileSymmetry, CacheSharesEqualGroupsAndOutlivesClearing) {
  clearSymmetryCache();
  const auto a = compileSymmetry(8, 8, {"y", "x"});
  const auto b = compileSymmetry(8, 8, {"x", "y", "x"});
  EXPECT_EQ(a.get(), b.get());
  // Mixed parity: the dropped diagonal shares the entry of x alone.
  EXPECT_EQ(compileSymmetry(8, 7, {"x", "d"}).get(), compileSymmetry(8, 7, {"x"}).get());
  EXPECT_EQ(symmetryCacheSize(), 2u);
  clearSymmetryCache();
  EXPECT_EQ(a->count, 4);  // the holder keeps its group
  // The old group is still held here, so its address cannot be reused and a different pointer
  // proves a fresh compile.
  EXPECT_NE(compileSymmetry(8, 8, {"x", "y"}).get(), a.get());
}

TEST(CompileSymmetry, CacheIsEmptiedPastItsLimit) {
  clearSymmetryCache();
  // Makes limit + 1 distinct entries, and all of them stay. Only the next new key finds the cache
  // over its limit, empties it and is then stored alone.
  for (int i = 0; i <= int(symmetryCacheLimit); ++i) compileSymmetry(2 * i, 0, {"x"});
  EXPECT_EQ(symmetryCacheSize(), symmetryCacheLimit + 1);
  compileSymmetry(1000, 0, {"x"});
  EXPECT_EQ(symmetryCacheSize(), 1u);
}

TEST(CanonicalMirrors, OrderedOnceKnownOnly) {
  EXPECT_EQ(canonicalMirrors({"a", "x", "q", "a", "y"}), (std::vector<std::string>{"x", "y", "a"}));
}

TEST(SymmetryImages, EvenAndOddAxes) {
  struct Case {
    const char* name;
    // An x mirror sends x to ax2 - 1 - x: with 16, column 0 goes to 15; with 15, column 7 stays
    // put and is listed once; with 0, column 0 goes to -1, which wraps to 15 if x is tiled.
    int ax2, by2;
    std::vector<std::string> mirrors;
    int x, y;
    std::optional<TileMode> mode;
    Pixels want;
  };
  const Case cases[] = {
      {"centred x: column 0 to 15", 16, 16, {"x"}, 0, 3, std::nullopt, {{0, 3}, {15, 3}}},
      {"centred x: column 7 to 8", 16, 16, {"x"}, 7, 3, std::nullopt, {{7, 3}, {8, 3}}},
      {"odd axis through column 7", 15, 16, {"x"}, 7, 3, std::nullopt, {{7, 3}}},
      {"odd axis: column 5 to 9", 15, 16, {"x"}, 5, 3, std::nullopt, {{5, 3}, {9, 3}}},
      {"x and y give the point image",
       16,
       16,
       {"x", "y"},
       1,
       2,
       std::nullopt,
       {{1, 2}, {14, 2}, {1, 13}, {14, 13}}},
      {"diagonal swaps offsets", 16, 16, {"d"}, 1, 4, std::nullopt, {{1, 4}, {4, 1}}},
      {"anti-diagonal", 16, 16, {"a"}, 1, 4, std::nullopt, {{1, 4}, {11, 14}}},
      {"x and d give eight",
       16,
       16,
       {"x", "d"},
       1,
       4,
       std::nullopt,
       {{1, 4}, {14, 4}, {4, 1}, {4, 14}, {11, 1}, {11, 14}, {1, 11}, {14, 11}}},
      {"axis at 0 drops the off-canvas image", 0, 16, {"x"}, 3, 3, std::nullopt, {{3, 3}}},
      {"tiled: image about 2", 2, 16, {"x"}, 0, 0, TileMode::X, {{0, 0}, {1, 0}}},
      {"tiled: image about 0 wraps", 0, 16, {"x"}, 0, 0, TileMode::X, {{0, 0}, {15, 0}}},
      {"tiled y does not fold x", 0, 16, {"x"}, 0, 0, TileMode::Y, {{0, 0}}},
      {"diagonal pixel on the diagonal written once", 16, 16, {"d"}, 5, 5, std::nullopt, {{5, 5}}},
  };
  for (const auto& c : cases) {
    const auto compiled = compileSymmetry(c.ax2, c.by2, c.mirrors);
    ASSERT_TRUE(compiled) << c.name;
    EXPECT_EQ(images(compiled, c.x, c.y, 16, 16, c.mode), c.want) << c.name;
  }
}

}  // namespace
}  // namespace zek
