/*
 * Rasterisation is pinned here as exact pixel lists in which the order counts as well as the
 * coverage. Lines and rectangles are checked against worked lists, while ellipses get worked lists
 * and a sweep of box sizes that tests general rules instead of fixed output. The dispatcher is
 * then compared with direct calls to the three shape functions, so its cases hold whatever those
 * functions return. The last test covers the step before rasterising, where a drag and its options
 * become the two corners of a shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/raster/ellipse.hpp"
#include "core/raster/line.hpp"
#include "core/raster/rect.hpp"
#include "core/raster/shape.hpp"
#include "point_lists.hpp"

namespace zek {
namespace {

using testing::pts;

// The expected points are listed in the order of travel from the first end to the second, since
// the lists are compared element by element.
struct LineCase {
  int x0, y0, x1, y1;
  PixelPoints expected;
};

// The longer axis moves on every step and the other one follows when the error calls for it. From
// 0,0 to 5,2 x advances five times, and y rises on reaching x = 2 and x = 4. From 0,0 to 1,4 the
// ideal x at y = 2 is exactly 0.5, and the expected list settles that tie by stepping to 1.
TEST(BresenhamLine, FollowsTheIntegerStepRule) {
  const LineCase cases[] = {
      {3, 3, 3, 3, pts({{3, 3}})},
      {0, 0, 5, 2, pts({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}})},
      {0, 0, 3, 3, pts({{0, 0}, {1, 1}, {2, 2}, {3, 3}})},
      {2, 0, -2, 0, pts({{2, 0}, {1, 0}, {0, 0}, {-1, 0}, {-2, 0}})},
      {0, 0, 1, 4, pts({{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}})},
      // The reverse line takes its steps at other places.
      {5, 2, 0, 0, pts({{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bresenhamLine(c.x0, c.y0, c.x1, c.y1), c.expected)
        << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

// The 15 x 15 grid of end points covers all eight octants, both axes, the diagonals and the single
// point at the origin.
TEST(BresenhamLine, StepsOnePixelAtATimeFromStartToEnd) {
  for (int x1 = -7; x1 <= 7; ++x1) {
    for (int y1 = -7; y1 <= 7; ++y1) {
      auto line = bresenhamLine(0, 0, x1, y1);
      // Both ends are included, so the count is the longer distance plus one: an end of -7,3 gives
      // 8 points. This has to be an ASSERT, because front() and back() below need a list that
      // isn't empty.
      ASSERT_EQ(line.size(), static_cast<size_t>(std::max(std::abs(x1), std::abs(y1))) + 1);
      EXPECT_EQ(line.front(), (PixelPoint{0, 0}));
      EXPECT_EQ(line.back(), (PixelPoint{x1, y1}));
      // Together with the count this leaves no slack: covering a distance of n in n steps of at
      // most one pixel means the longer axis moves on each step.
      for (size_t i = 1; i < line.size(); ++i) {
        EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
        EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
      }
    }
  }
}

// The outline goes column by column, giving the low y and then the high y of each, and afterwards
// adds the left and right pixels of the rows in between. The fill goes row by row. Corners may
// come in either order, as 2,2 to 0,0 shows, and in a box one pixel wide or high the coinciding
// edges are listed once.
TEST(RectPoints, ListsOutlineAndFillInTheirOrder) {
  struct Case {
    int x0, y0, x1, y1;
    bool filled;
    PixelPoints expected;
  };
  const Case cases[] = {
      {4, 4, 4, 4, false, pts({{4, 4}})},
      {4, 4, 4, 4, true, pts({{4, 4}})},
      {2, 0, 0, 0, false, pts({{0, 0}, {1, 0}, {2, 0}})},  // one row high: each x once
      {0, 2, 0, 0, false, pts({{0, 0}, {0, 2}, {0, 1}})},  // one column wide
      {2, 2, 0, 0, false, pts({{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}, {0, 1}, {2, 1}})},
      {0, 0, 2, 1, true, pts({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rectPoints(c.x0, c.y0, c.x1, c.y1, c.filled), c.expected)
        << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1 << " filled " << c.filled;
  }
}

// Plotting starts on the middle row and works outwards, with each step mirrored into the four
// quadrants. In the 5 x 5 circle 4,2 and 0,2 come first, as a pair because the middle row is its
// own mirror image, and then 4,3 0,3 0,1 4,1 follow as a full set of four. A fill takes its rows
// in that same order, so the 4 x 3 box lists row 1, then row 2, then row 0.
TEST(EllipsePoints, WorkedExamples) {
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    bool filled;
    PixelPoints expected;
  };
  const Case cases[] = {
      {"zero height is a run", 0, 0, 4, 0, false, pts({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}})},
      {"zero width is a run", 1, 2, 1, 0, true, pts({{1, 0}, {1, 1}, {1, 2}})},
      {"2 x 2 box", 0, 0, 1, 1, false, pts({{1, 1}, {0, 1}, {0, 0}, {1, 0}})},
      {"5 x 5 circle", 0, 0, 4, 4, false,
       pts({{4, 2},
            {0, 2},
            {4, 3},
            {0, 3},
            {0, 1},
            {4, 1},
            {3, 4},
            {1, 4},
            {1, 0},
            {3, 0},
            {2, 4},
            {2, 0}})},
      // A narrow ellipse is finished by the tip step: the column is closed at both ends.
      {"2 x 5 tips", 0, 0, 1, 4, false,
       pts({{1, 2}, {0, 2}, {0, 3}, {1, 3}, {0, 1}, {1, 1}, {0, 4}, {1, 4}, {0, 0}, {1, 0}})},
      {"3 x 7 tips", 0, 0, 2, 6, false,
       pts({{2, 3},
            {0, 3},
            {2, 4},
            {0, 4},
            {0, 2},
            {2, 2},
            {2, 5},
            {0, 5},
            {0, 1},
            {2, 1},
            {1, 6},
            {1, 0}})},
      {"filled rows in first-plotted order", 0, 0, 3, 2, true,
       pts({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 0}, {2, 0}})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ellipsePoints(c.x0, c.y0, c.x1, c.y1, c.filled), c.expected) << c.what;
}

TEST(EllipsePoints, CornerOrderDoesNotChangeTheShape) {
  // Turning the lists into sets drops the plotting order, so the comparison is only about which
  // pixels are covered.
  auto asSet = [](const PixelPoints& points) {
    std::set<std::pair<int, int>> s;
    for (auto p : points) s.insert({p.x, p.y});
    return s;
  };
  EXPECT_EQ(asSet(ellipsePoints(7, 5, 0, 0, false)), asSet(ellipsePoints(0, 0, 7, 5, false)));
  EXPECT_EQ(asSet(ellipsePoints(0, 5, 7, 0, true)), asSet(ellipsePoints(0, 0, 7, 5, true)));
}

// Every box from 1 x 1 to 24 x 24 (offset off the origin, through negative coordinates):
// the outline stays in the box, lists no point twice and reaches all four sides; the fill
// has one gap-free run per row, covers every row, contains the outline and is mirror-
// symmetric.
TEST(EllipsePoints, OutlineAndFillHoldTheirInvariantsOverManyBoxes) {
  // Starting from 1 brings in the boxes that collapse to a point or a straight run, and stepping
  // by one mixes odd and even sizes, whose centres fall on a pixel or between two.
  for (int w = 1; w <= 24; ++w) {
    for (int h = 1; h <= 24; ++h) {
      // Both corners are inclusive, hence the - 1: a width of 24 runs from x = -5 to x = 18.
      const int x0 = -5, y0 = -3, x1 = x0 + w - 1, y1 = y0 + h - 1;
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      auto outline = ellipsePoints(x0, y0, x1, y1, false);
      std::set<std::pair<int, int>> seen;
      for (auto p : outline) {
        EXPECT_TRUE(p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1);
        EXPECT_TRUE(seen.insert({p.x, p.y}).second) << "repeat " << p.x << "," << p.y;
      }
      auto touches = [&](auto pred) { return std::any_of(outline.begin(), outline.end(), pred); };
      EXPECT_TRUE(touches([&](PixelPoint p) { return p.x == x0; }));
      EXPECT_TRUE(touches([&](PixelPoint p) { return p.x == x1; }));
      EXPECT_TRUE(touches([&](PixelPoint p) { return p.y == y0; }));
      EXPECT_TRUE(touches([&](PixelPoint p) { return p.y == y1; }));

      auto fill = ellipsePoints(x0, y0, x1, y1, true);
      // The x values are kept in the order the fill produced them, so the sorted check below also
      // proves that each row is listed from left to right.
      std::map<int, std::vector<int>> rows;
      std::set<std::pair<int, int>> filled;
      for (auto p : fill) {
        rows[p.y].push_back(p.x);
        EXPECT_TRUE(filled.insert({p.x, p.y}).second);
      }
      EXPECT_EQ(rows.size(), static_cast<size_t>(h));
      for (auto& [y, xs] : rows) {
        EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
        // The values are already known to be distinct, so an extent equal to the count means no
        // gap: 1 to 4 needs exactly 4 entries.
        EXPECT_EQ(xs.back() - xs.front() + 1, static_cast<int>(xs.size())) << "gap in row " << y;
        // An equal margin on both sides makes a gap-free run symmetric from left to right, which
        // leaves only the vertical mirror to test below.
        EXPECT_EQ(xs.front() - x0, x1 - xs.back()) << "row " << y << " not centred";
      }
      for (auto p : outline) EXPECT_TRUE(filled.count({p.x, p.y}));
      // The mirror of row y is y0 + y1 - y. With h = 24 the rows run from -3 to 20, so row -3 is
      // paired with row 20.
      for (auto p : fill) EXPECT_TRUE(filled.count({p.x, y0 + y1 - p.y})) << "not symmetric";
    }
  }
}

// An optional equals a plain list only when it holds one, so these lines also prove that the name
// was recognised. Leaving out the last argument gives the outline, and an unknown name gives no
// value instead of an empty list.
TEST(RasterizeShape, DispatchesByShapeName) {
  EXPECT_EQ(rasterizeShape("line", 0, 0, 5, 2), bresenhamLine(0, 0, 5, 2));
  EXPECT_EQ(rasterizeShape("rect", 0, 0, 3, 2, true), rectPoints(0, 0, 3, 2, true));
  EXPECT_EQ(rasterizeShape("rect", 0, 0, 3, 2), rectPoints(0, 0, 3, 2, false));
  EXPECT_EQ(rasterizeShape("ellipse", 0, 0, 6, 4, true), ellipsePoints(0, 0, 6, 4, true));
  EXPECT_EQ(rasterizeShape("star", 0, 0, 6, 4), std::nullopt);
  EXPECT_EQ(rasterizeShape("", 0, 0, 6, 4), std::nullopt);
}

// The first option flag constrains the drag and the second treats the start as the centre.
// Constraining a rect or ellipse uses the longer distance on both axes and keeps the signs, while
// a line snaps to horizontal, vertical or diagonal. With both flags, 10,10 to 13,12 moves by 3,2,
// becomes 3,3 and is mirrored about the start, giving 7,7 to 13,13.
TEST(ConstrainDrag, TurnsADragIntoCorners) {
  struct Case {
    const char* shape;
    PixelPoint start, current;
    DragOptions options;
    ShapeCorners expected;
  };
  const Case cases[] = {
      {"line", {0, 0}, {10, 6}, {true, false}, {0, 0, 10, 10}},  // diagonal
      {"line", {0, 0}, {10, 4}, {true, false}, {0, 0, 10, 0}},   // horizontal
      {"line", {0, 0}, {-3, 7}, {true, false}, {0, 0, 0, 7}},    // vertical
      {"line", {5, 5}, {1, 8}, {true, false}, {5, 5, 1, 9}},     // diagonal up-left keeps signs
      {"line", {5, 5}, {5, 5}, {true, false}, {5, 5, 5, 5}},
      {"rect", {0, 0}, {0, -5}, {true, false}, {0, 0, 5, -5}},  // 0 counts as positive
      {"ellipse", {2, 2}, {-4, 1}, {true, false}, {2, 2, -4, -4}},
      {"rect", {0, 0}, {7, 3}, {false, false}, {0, 0, 7, 3}},
      {"rect", {10, 10}, {13, 12}, {false, true}, {7, 8, 13, 12}},
      {"ellipse", {10, 10}, {13, 12}, {true, true}, {7, 7, 13, 13}},
      {"line", {10, 10}, {14, 1}, {true, true}, {10, 19, 10, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(constrainDrag(c.shape, c.start, c.current, c.options), c.expected)
        << c.shape << " to " << c.current.x << "," << c.current.y;
  }
}

}  // namespace
}  // namespace zek
