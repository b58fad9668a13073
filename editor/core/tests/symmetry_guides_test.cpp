/*
 * Symmetry is covered from three sides: the guide lines drawn for a set of mirrors, the adjustment
 * that keeps diagonal mirrors on whole pixels, and the copying of one half of an image onto the
 * other. Axis positions are stored doubled throughout, so an axis through a pixel centre is still
 * a whole number.
 */
#include <gtest/gtest.h>

#include "core/symmetry/mirror_half.hpp"
#include "core/symmetry/symmetry.hpp"

namespace zek {
namespace {

// A stored 16 is drawn at 8 and a stored 15 at 7.5. Mirrors on x and d combine into a quarter
// turn, which brings in y and a as well; those two carry the derived flag. A diagonal swaps x and
// y with a shift of half the difference between the axis values, so 16 and 15 would land between
// pixels and give no guide.
TEST(SymmetryGuides, LinesOfTheGroupWithDerivedMarks) {
  struct Case {
    const char* name;
    Symmetry sym;
    std::vector<SymmetryGuide> want;
  };
  const Case cases[] = {
      {"x and y: two lines, none derived",
       {16, 16, {"y", "x"}},
       {{8, 0, 8, 16, false}, {0, 8, 16, 8, false}}},
      {"x and d: four lines, y and a derived",
       {16, 16, {"x", "d"}},
       {{8, 0, 8, 16, false},
        {0, 8, 16, 8, true},
        {-24, -24, 40, 40, false},
        {-24, 40, 40, -24, true}}},
      {"odd axes lie on pixel centres", {15, 9, {"x"}}, {{7.5, 0, 7.5, 16, false}}},
      {"mixed parity drops the diagonal", {16, 15, {"d"}}, {}},
      {"no mirrors", {16, 16, {}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(symmetryGuides(c.sym, 16, 16), c.want) << c.name;
}

// Only by2 is moved, by one: up from 15 to 16, but down from 32 to 31 when it already stands at
// twice the height of 16.
TEST(NormalizeSymmetryParity, NudgesOnlyMixedParityWithDiagonals) {
  struct Case {
    Symmetry in;
    int height;
    int by2;
  };
  const Case cases[] = {
      {{16, 15, {"d"}}, 16, 16},
      {{15, 32, {"a"}}, 16, 31},  // at 2·height: moves down
      {{16, 15, {"x"}}, 16, 15},  // no diagonal
      {{16, 14, {"x", "d"}}, 16, 14},
  };
  for (const auto& c : cases) {
    const auto out = normalizeSymmetryParity(c.in, c.height);
    EXPECT_EQ(out.by2, c.by2);
    EXPECT_EQ(out.ax2, c.in.ax2);
    // After the adjustment, any symmetry that has mirrors must compile.
    EXPECT_TRUE(compileSymmetry(out) || !hasMirrors(out));
  }
}

// The doubled centre of a canvas equals its size, hence 15 and 9 unchanged.
TEST(Symmetry, CentredAndHasMirrors) {
  EXPECT_EQ(centredSymmetry(15, 9), (Symmetry{15, 9, {}}));
  EXPECT_FALSE(hasMirrors(std::nullopt));
  EXPECT_FALSE(hasMirrors(centredSymmetry(4, 4)));
  EXPECT_TRUE(hasMirrors(Symmetry{4, 4, {"y"}}));
  EXPECT_FALSE(compileSymmetry(std::optional<Symmetry>{}));
}

// Column i takes its value from column ax2 - 1 - i, and only on the destination side. About 10,
// column 0 reads column 9. About 9, column 4 maps to itself, column 8 reads column 0, and column 9
// would read -1, so it keeps its value.
TEST(MirrorHalfCopy, DestinationSideOnly) {
  // One row of 16 pixels valued 1..16.
  std::vector<std::uint8_t> row(16);
  for (int i = 0; i < 16; ++i) row[i] = static_cast<std::uint8_t>(i + 1);
  struct Case {
    const char* name;
    int ax2;
    MirrorHalfDirection dir;
    std::vector<std::uint8_t> want;
  };
  const Case cases[] = {
      {"r2l about 10: columns 0-4 from 9-5",
       10,
       MirrorHalfDirection::R2L,
       {10, 9, 8, 7, 6, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"l2r about 16 (centred)",
       16,
       MirrorHalfDirection::L2R,
       {1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1}},
      {"l2r about 9: column 4 on the axis stays, sources off the canvas keep theirs",
       9,
       MirrorHalfDirection::L2R,
       {1, 2, 3, 4, 5, 4, 3, 2, 1, 10, 11, 12, 13, 14, 15, 16}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mirrorHalfCopy(row, 16, 1, Symmetry{c.ax2, 2, {}}, c.dir), c.want) << c.name;
  }
}

// The same rule applies to rows through by2: with 3, rows 0 and 2 are paired and the middle row of
// zeros stays as it is in both directions.
TEST(MirrorHalfCopy, RowsIncludingTransparency) {
  const std::vector<std::uint8_t> grid{1, 1, 0, 0, 3, 3};  // 2 × 3
  EXPECT_EQ(mirrorHalfCopy(grid, 2, 3, Symmetry{2, 3, {}}, MirrorHalfDirection::T2B),
            (std::vector<std::uint8_t>{1, 1, 0, 0, 1, 1}));
  EXPECT_EQ(mirrorHalfCopy(grid, 2, 3, Symmetry{2, 3, {}}, MirrorHalfDirection::B2T),
            (std::vector<std::uint8_t>{3, 3, 0, 0, 3, 3}));
  EXPECT_EQ(parseMirrorHalfDirection("b2t"), MirrorHalfDirection::B2T);
  EXPECT_FALSE(parseMirrorHalfDirection("up"));
}

}  // namespace
}  // namespace zek
