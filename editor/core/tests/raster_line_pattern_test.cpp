/*
 * Checks pixel lines drawn as repeating runs, and the snapping that steers a drag onto slopes such
 * runs can draw cleanly. A pattern lists run lengths along the longer axis, with one step sideways
 * between runs; its slope is the sum of the runs over their number. Snapping compares the drag's
 * angle with candidate directions and returns an end point a whole number of periods from the
 * start.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/raster/line_pattern.hpp"
#include "core/raster/line_snap.hpp"
#include "point_lists.hpp"

namespace zek {
namespace {

using testing::pts;

TEST(PatternLine, LaysRunsAlongTheMajorAxis) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    LinePattern pattern;
    PixelPoints expected;
  };
  // The runs repeat until the longer axis is used up. With {2, 1} the line takes two cells, steps,
  // takes one, steps again, which gives 3:2. Once the shorter axis has reached its end the line
  // stays flat, and if the runs are too long it stops early: {3} towards (4, 4) has room for just
  // one step and ends at (4, 1).
  const Case cases[] = {
      {"2:1 stair", 0, 0, 6, 3, {2}, pts({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}})},
      {"flat after the minor extent",
       0,
       0,
       6,
       1,
       {2},
       pts({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}})},
      {"vertical", 0, 0, 0, 4, {2}, pts({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}})},
      {"leftwards", 0, 0, -4, 2, {2}, pts({{0, 0}, {-1, 0}, {-2, 1}, {-3, 1}, {-4, 2}})},
      {"y-major steep stair",
       1,
       1,
       -1,
       -4,
       {2},
       pts({{1, 1}, {1, 0}, {0, -1}, {0, -2}, {-1, -3}, {-1, -4}})},
      {"3:2 alternating",
       0,
       0,
       6,
       4,
       {2, 1},
       pts({{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 4}})},
      {"too few runs: ends short of y1",
       0,
       0,
       4,
       4,
       {3},
       pts({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}})},
      {"empty pattern is the default",
       0,
       0,
       4,
       2,
       {},
       pts({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}})},
      {"single point", 3, 3, 3, 3, {2}, pts({{3, 3}})},
      {"tie is x-major", 0, 0, 2, -2, {1}, pts({{0, 0}, {1, -1}, {2, -2}})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(patternLine(c.x0, c.y0, c.x1, c.y1, c.pattern), c.expected) << c.what;
}

TEST(ParseLinePattern, ReadsCommaSeparatedRunsOrFallsBack) {
  struct Case {
    const char* text;
    LinePattern expected;
  };
  // One bad entry rejects the whole text instead of being skipped, so "2,,1" gives the default {2}
  // and not {2, 1}. Entries are read as numbers and must be whole and within 1..64, which is why
  // "2.0" and "1e1" pass.
  const Case cases[] = {
      {"2, 1", {2, 1}}, {"3", {3}},    {" 1 ,2,64 ", {1, 2, 64}},
      {"2.0", {2}},     {"2,,1", {2}}, {"", {2}},
      {"0", {2}},       {"65", {2}},   {"2,1.5", {2}},
      {"1,x", {2}},     {"2,", {2}},   {"-1", {2}},
      {"4,3", {4, 3}},  {"+3", {3}},   {"1e1", {10}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseLinePattern(c.text), c.expected) << '"' << c.text << '"';
}

TEST(PatternSlope, IsRunSumOverRunCount) {
  EXPECT_EQ(patternSlope({2}), (PatternSlope{2, 1}));
  EXPECT_EQ(patternSlope({2, 1}), (PatternSlope{3, 2}));
  EXPECT_EQ(patternSlope({1, 1, 2}), (PatternSlope{4, 3}));
}

TEST(SplitRuns, SpreadsTheTotalOverTheRuns) {
  // The first argument is the number of runs, the second their total. Here the lengths differ by
  // at most one, with the longer run last.
  EXPECT_EQ(splitRuns(2, 3), (std::vector<int>{1, 2}));
  EXPECT_EQ(splitRuns(3, 4), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(splitRuns(1, 4), (std::vector<int>{4}));
  EXPECT_EQ(splitRuns(4, 4), (std::vector<int>{1, 1, 1, 1}));
}

TEST(FixedSnap, SnapsToStairsOrAxesWithinTheTolerance) {
  struct Case {
    PixelPoint start, current;
    LinePattern pattern;
    double degrees;
    std::optional<PixelPoint> expected;
  };
  // For a drag to (10, 4) the angle is 21.8 degrees and the 2:1 stair lies at 26.6, within the 12
  // allowed. The drag covers 24 / 5 = 4.8 periods of (2, 1), rounded to 5, which ends at (10, 5).
  const Case cases[] = {
      {{0, 0}, {10, 4}, {2}, 12, PixelPoint{10, 5}},
      {{0, 0}, {4, 10}, {2}, 12, std::nullopt},  // steep stair is no candidate; axis 21.8 deg off
      {{0, 0}, {4, 10}, {2}, 22, PixelPoint{0, 10}},  // within 22 degrees the vertical axis wins
      {{0, 0}, {0, 0}, {2}, 45, std::nullopt},
      {{5, 5}, {-5, 0}, {2}, 12, PixelPoint{-5, 0}},  // (-2, -1) five times
      {{0, 0}, {1, 0}, {2}, 12, PixelPoint{1, 0}},    // axis, one step
      {{0, 0}, {-1, 1}, {2}, 45, PixelPoint{-2, 1}},  // m is at least 1 period
      {{0, 0}, {9, 6}, {2, 1}, 5, PixelPoint{9, 6}},  // 3:2 pattern, three periods
      {{3, 3}, {3, 9}, {2}, 1, PixelPoint{3, 9}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixedSnap(c.start, c.current, c.pattern, c.degrees), c.expected)
        << c.current.x << "," << c.current.y << " within " << c.degrees;
  }
}

TEST(AutoSnapDirections, CoversTheCleanSlopesOnceEach) {
  const auto& dirs = autoSnapDirections();
  // Ratios up to 4 give five slopes besides the diagonal: 2:1, 3:1, 4:1, 3:2 and 4:3. Each has
  // eight directions, counting steep twins and signs, so 40, plus 4 diagonals and 4 axes make 48.
  ASSERT_EQ(dirs.size(), 48u);
  EXPECT_EQ(dirs.front(), (SnapDirection{1, 1, LinePattern{1}}));
  EXPECT_EQ(&autoSnapDirections(4), &dirs);  // cached
  for (size_t i = 0; i < dirs.size(); ++i)
    for (size_t j = i + 1; j < dirs.size(); ++j)
      EXPECT_FALSE(dirs[i].x == dirs[j].x && dirs[i].y == dirs[j].y) << i << " " << j;
  // The four axes come last and carry no pattern, as a straight line has no steps.
  for (size_t i = 44; i < 48; ++i) EXPECT_FALSE(dirs[i].pattern) << i;
  // A steep twin carries the same runs as its flat twin.
  auto find = [&](int x, int y) {
    // A direction missing from the list gives no pattern, so the comparisons below fail instead of
    // matching by accident.
    for (const auto& d : dirs)
      if (d.x == x && d.y == y) return d.pattern;
    return std::optional<LinePattern>();
  };
  EXPECT_EQ(find(3, -2), (LinePattern{1, 2}));
  EXPECT_EQ(find(-2, 3), (LinePattern{1, 2}));
  EXPECT_EQ(find(4, 3), (LinePattern{1, 1, 2}));
  // With a limit of 1 only the four diagonals and the four axes remain.
  EXPECT_EQ(autoSnapDirections(1).size(), 8u);
}

TEST(AutoSnap, PicksTheNearestCleanDirection) {
  struct Case {
    PixelPoint start, current;
    std::optional<SnapDirection> expected;
  };
  // Here x and y hold the snapped end point itself, not an offset: from (2, 2) the drag (-6, -3)
  // ends at (-4, -1). For (7, 5) the nearest direction is 4:3, and the drag covers (28 + 15) / 25
  // = 1.72 periods, rounded to 2, hence (8, 6).
  const Case cases[] = {
      {{0, 0}, {9, 2}, SnapDirection{8, 2, LinePattern{4}}},
      {{0, 0}, {0, 0}, std::nullopt},
      {{0, 0}, {7, 0}, SnapDirection{7, 0, std::nullopt}},
      {{0, 0}, {10, 11}, SnapDirection{11, 11, LinePattern{1}}},  // 10.5 steps round up
      {{2, 2}, {-4, -1}, SnapDirection{-4, -1, LinePattern{2}}},
      {{0, 0}, {1, 6}, SnapDirection{1, 4, LinePattern{4}}},  // the steep 1:4, once
      {{0, 0}, {7, 5}, SnapDirection{8, 6, LinePattern{1, 1, 2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(autoSnap(c.start, c.current), c.expected) << c.current.x << "," << c.current.y;
  }
}

}  // namespace
}  // namespace zek
