/*
 * Checks brushes from their description to the finished stroke. A spec becomes a footprint, a list
 * of cell offsets around an anchor at (0, 0), and a stroke stamps that footprint along the lines
 * joining its points, keeping one cell per position. Footprints and strokes are mostly compared as
 * ordered lists, so a change of cell order fails here even if the same cells are covered. Specs
 * arriving as JSON are validated first: no value means the brush is usable, a string is the
 * message that reading the brush then reports as its error.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/raster/brush.hpp"
#include "core/raster/ellipse.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

// Sets only kind and size and leaves the other fields at their defaults, so the result can also be
// compared with a round brush read from JSON.
BrushSpec round(int size) {
  return {BrushKind::Round, size};
}
BrushSpec square(int size) {
  return {BrushKind::Square, size};
}

// The footprint drawn on its bounding grid ('#' on, '.' off), rows top to bottom.
std::vector<std::string> picture(const Footprint& f) {
  // The bounds start at 0, so the anchor cell is part of the grid even when the footprint doesn't
  // cover it, and an empty footprint gives a single '.'.
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const auto& c : f) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  // Both bounds are inclusive, hence the + 1: offsets -1 to 1 need three rows.
  std::vector<std::string> rows(static_cast<size_t>(maxY - minY + 1),
                                std::string(static_cast<size_t>(maxX - minX + 1), '.'));
  for (const auto& c : f)
    rows[static_cast<size_t>(c.y - minY)][static_cast<size_t>(c.x - minX)] = '#';
  return rows;
}

TEST(BrushCells, RoundBitmapsFollowTheTable) {
  // Run widths of each size's rows, and the cell count.
  const std::map<int, std::pair<std::vector<int>, size_t>> table = {
      {1, {{1}, 1}},
      {2, {{2, 2}, 4}},
      {3, {{1, 3, 1}, 5}},
      {4, {{2, 4, 4, 2}, 12}},
      {5, {{3, 5, 5, 5, 3}, 21}},
      {6, {{2, 4, 6, 6, 4, 2}, 24}},
      {7, {{3, 5, 7, 7, 7, 5, 3}, 37}},
      {8, {{4, 6, 8, 8, 8, 8, 6, 4}, 52}},
      {9, {{3, 5, 7, 9, 9, 9, 7, 5, 3}, 57}},
      {10, {{4, 6, 8, 10, 10, 10, 10, 8, 6, 4}, 76}},
      {11, {{5, 7, 9, 11, 11, 11, 11, 11, 9, 7, 5}, 97}},
      {12, {{4, 8, 10, 10, 12, 12, 12, 12, 10, 10, 8, 4}, 112}},
      {13, {{5, 7, 9, 11, 13, 13, 13, 13, 13, 11, 9, 7, 5}, 129}},
      {14, {{4, 8, 10, 12, 12, 14, 14, 14, 14, 12, 12, 10, 8, 4}, 148}},
      {15, {{5, 9, 11, 13, 13, 15, 15, 15, 15, 15, 13, 13, 11, 9, 5}, 177}},
      {16, {{4, 8, 10, 12, 14, 14, 16, 16, 16, 16, 14, 14, 12, 10, 8, 4}, 188}},
  };
  for (const auto& [size, expected] : table) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Footprint f = brushCells(round(size));
    EXPECT_EQ(f.size(), expected.second);
    // Integer division puts the extra cell of an even size up and left: size 4 spans -2 to 1, size
    // 5 spans -2 to 2.
    const int half = size / 2;
    std::vector<int> widths(static_cast<size_t>(size), 0);
    for (const auto& c : f) {
      // This has to be an ASSERT, because c.y + half indexes widths on the next line and an offset
      // out of range would write outside the vector.
      ASSERT_TRUE(c.x >= -half && c.x < size - half && c.y >= -half && c.y < size - half);
      ++widths[static_cast<size_t>(c.y + half)];
      // A round brush carries no colour of its own in its cells.
      EXPECT_FALSE(c.color);
    }
    EXPECT_EQ(widths, expected.first);
    // Each row one centred run, listed row by row, left to right.
    for (size_t i = 1; i < f.size(); ++i)
      EXPECT_TRUE(f[i].y > f[i - 1].y || (f[i].y == f[i - 1].y && f[i].x == f[i - 1].x + 1));
    // Looks for each cell's mirror image in its row. For an odd size the mirror of x is -x; for an
    // even one it is -1 - x, so with size 4 the cells -2 and 1 pair up. The init capture turns the
    // structured binding into an ordinary variable the lambda can hold.
    for (const auto& c : f)
      EXPECT_TRUE(std::count_if(f.begin(), f.end(), [&, size = size](const BrushCell& o) {
        return o.y == c.y && o.x == size - 1 - 2 * half - c.x;
      }));
  }
}

TEST(BrushCells, SmallShapesAndTheirAnchor) {
  EXPECT_EQ(picture(brushCells(round(3))), (std::vector<std::string>{".#.", "###", ".#."}));
  EXPECT_EQ(picture(brushCells(round(4))),
            (std::vector<std::string>{".##.", "####", "####", ".##."}));
  // Even sizes reach one cell further up and left.
  auto two = brushCells(square(2));
  // Cells are listed row by row from the top, which the stroke's stamping order relies on further
  // down.
  EXPECT_EQ(two, (Footprint{{-1, -1}, {0, -1}, {-1, 0}, {0, 0}}));
  auto four = brushCells(round(4));
  // The top row of size 4 is a run of two, so the list starts at x = -1 and not at the corner x =
  // -2.
  EXPECT_EQ(four.front(), (BrushCell{-1, -2}));
  EXPECT_EQ(four.back(), (BrushCell{0, 1}));
  EXPECT_EQ(brushCells(round(1)), (Footprint{{0, 0}}));
}

TEST(BrushCells, LargeRoundIsTheInscribedEllipse) {
  // 17 is the first size beyond the table. The ellipse fills the box 0 to 16, whose centre is 8,
  // so 8 is taken off both coordinates to put the centre on the anchor.
  auto f = brushCells(round(17));
  PixelPoints ellipse = ellipsePoints(0, 0, 16, 16, true);
  ASSERT_EQ(f.size(), ellipse.size());
  for (size_t i = 0; i < f.size(); ++i)
    EXPECT_EQ(f[i], (BrushCell{ellipse[i].x - 8, ellipse[i].y - 8}));
  int minX = 0, maxX = 0;
  for (const auto& c : f) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
  EXPECT_EQ(minX, -8);
  EXPECT_EQ(maxX, 8);
}

TEST(BrushCells, SizesAreClampedAndRounded) {
  EXPECT_EQ(brushCells(round(0)), brushCells(round(1)));
  EXPECT_EQ(brushCells(square(99)).size(), 64u * 64u);
  EXPECT_EQ(brushCells(square(-3)).size(), 1u);
  struct Case {
    double size;
    int expected;
  };
  // Halves round up, then the result is limited to 1..64: 2.5 gives 3, and 64.5 still ends at 64.
  // NaN compares false with both limits, so a plain clamp would let it through; it has to become
  // 1.
  for (auto c : {Case{2.5, 3}, Case{2.49, 2}, Case{0, 1}, Case{-7, 1}, Case{64.5, 64},
                 Case{1e9, 64}, Case{NAN, 1}}) {
    EXPECT_EQ(clampBrushSize(c.size), c.expected) << c.size;
  }
}

TEST(BrushCells, CustomCellsSitAroundTheMiddleCell) {
  // The cells are listed row by row, and the middle cell of a 2 x 2 brush is (2 / 2, 2 / 2) = (1,
  // 1). Red at (0, 0) therefore gets the offset (-1, -1). The empty entry yields no cell, while
  // "transparent" is a colour like the others and stays.
  BrushSpec colors{BrushKind::Custom, 1, 2, 2, {"#ff0000", std::nullopt, "transparent", "#00ff00"},
                   BrushMode::Colors};
  EXPECT_EQ(brushCells(colors),
            (Footprint{{-1, -1, "#ff0000"}, {-1, 0, "transparent"}, {0, 0, "#00ff00"}}));
  BrushSpec mask = colors;
  mask.mode = BrushMode::Mask;
  // Mask mode keeps the same positions and drops the colours.
  EXPECT_EQ(brushCells(mask), (Footprint{{-1, -1}, {-1, 0}, {0, 0}}));
  BrushSpec wide{BrushKind::Custom, 1, 3, 1, {"#000000", "#000000", "#000000"}, BrushMode::Mask};
  EXPECT_EQ(brushCells(wide), (Footprint{{-1, 0}, {0, 0}, {1, 0}}));
  // A pattern brush only names another brush by its id, so it has no cells until that reference is
  // resolved.
  BrushSpec pattern{BrushKind::Pattern};
  pattern.brushId = "brush-1";
  EXPECT_TRUE(brushCells(pattern).empty());
  BrushSpec short_{BrushKind::Custom, 1, 2, 2, {"#000000"},
                   BrushMode::Mask};  // fewer cells than w*h
  // The three absent entries count as empty and must not be read past the end of the list.
  EXPECT_EQ(brushCells(short_), (Footprint{{-1, -1}}));
}

TEST(StrokeCells, StampsAlongTheJoiningLines) {
  EXPECT_EQ(strokeCells({{5, 7}}, round(1)), (std::vector<BrushCell>{{5, 7}}));
  EXPECT_TRUE(strokeCells({}, round(3)).empty());

  // Four stamps of four cells make 16, but neighbouring stamps overlap. What remains is the
  // columns -1 to 3 in two rows, 10 cells.
  auto cells = strokeCells({{0, 0}, {3, 0}}, square(2));
  ASSERT_EQ(cells.size(), 10u);
  // A set merges equal positions, so a size of 10 proves that the list has no repeats.
  std::set<std::pair<int, int>> positions;
  for (const auto& c : cells) positions.insert({c.x, c.y});
  EXPECT_EQ(positions.size(), 10u);
  for (int x = -1; x <= 3; ++x) {
    EXPECT_TRUE(positions.count({x, -1}));
    EXPECT_TRUE(positions.count({x, 0}));
  }
  // First-stamped order: the first stamp's block, then each new column.
  EXPECT_EQ(std::vector<BrushCell>(cells.begin(), cells.begin() + 6),
            (std::vector<BrushCell>{{-1, -1}, {0, -1}, {-1, 0}, {0, 0}, {1, -1}, {1, 0}}));

  // A polyline turns corners without repeating positions.
  auto corner = strokeCells({{0, 0}, {2, 0}, {2, 2}, {0, 0}}, round(1));
  // The closing diagonal adds only (1, 1), since both of its ends were stamped by the earlier
  // segments.
  EXPECT_EQ(corner, (std::vector<BrushCell>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 1}}));
}

TEST(StrokeCells, LaterColourStampsWin) {
  BrushSpec two{BrushKind::Custom, 1, 2, 1, {"#ff0000", "#0000ff"}, BrushMode::Colors};
  // Stamps at x = 0 and x = 1: (0, 0) is painted blue by the first stamp, then red by the second.
  auto cells = strokeCells({{0, 0}, {1, 0}}, two);
  EXPECT_EQ(cells,
            (std::vector<BrushCell>{{-1, 0, "#ff0000"}, {0, 0, "#ff0000"}, {1, 0, "#0000ff"}}));
  // Mask cells never carry colours.
  two.mode = BrushMode::Mask;
  EXPECT_EQ(strokeCells({{0, 0}, {1, 0}}, two), (std::vector<BrushCell>{{-1, 0}, {0, 0}, {1, 0}}));
}

TEST(StrokeCells, TellsFarApartPositionsApart) {
  // The ends lie exactly 65536 apart, so a position key cut to 16 bits would merge them and lose a
  // cell. The repeated first point adds nothing, which leaves 65536 + 1 cells.
  auto cells = strokeCells({{-40000, 5}, {-40000, 5}, {25536, 5}}, round(1));
  EXPECT_EQ(cells.front(), (BrushCell{-40000, 5}));
  EXPECT_EQ(cells.size(), 65537u);
}

TEST(CheckBrush, AcceptsUsableBrushes) {
  // A whole number written as 3.0 counts as an integer size, and a lone "transparent" cell is
  // enough for a mask because it isn't null.
  for (const char* text : {
           R"({"kind":"round","size":1})",
           R"({"kind":"square","size":64})",
           R"({"kind":"round","size":3.0})",
           R"({"kind":"custom","w":2,"h":1,"cells":["#ff0000",null],"mode":"colors"})",
           R"({"kind":"custom","w":1,"h":1,"cells":["transparent"],"mode":"mask"})",
       }) {
    EXPECT_EQ(checkBrush(Json::parse(text)), std::nullopt) << text;
  }
}

TEST(CheckBrush, ReportsTheFirstBrokenRule) {
  struct Case {
    const char* spec;
    const char* message;
  };
  // The order of the checks shows in the messages: a custom brush with a bad size is reported for
  // its size even if its cells and mode are absent too. Absent values print as undefined, and
  // cells that aren't an array are described by their type, with null as object. A bare number
  // such as 5 has no kind, so it ends up among the unknown kinds.
  const Case cases[] = {
      {R"({"kind":"pattern","brushId":"brush-7","mode":"mask"})",
       R"(unresolved brush reference: resolve brushId "brush-7" to an inline {kind:'custom'} brush before applying)"},
      {R"({"kind":"pattern"})",
       R"(unresolved brush reference: resolve brushId "undefined" to an inline {kind:'custom'} brush before applying)"},
      {R"({"kind":"custom","w":0,"h":3,"cells":[],"mode":"mask"})",
       "custom brush size must be 1..64 per side, got: 0x3"},
      {R"({"kind":"custom","w":2.5,"h":65,"cells":[],"mode":"mask"})",
       "custom brush size must be 1..64 per side, got: 2.5x65"},
      {R"({"kind":"custom","h":"2"})",
       "custom brush size must be 1..64 per side, got: undefinedx2"},
      {R"({"kind":"custom","w":2,"h":2,"cells":["#000000"],"mode":"mask"})",
       "custom brush cells must be w*h entries (4), got: 1"},
      {R"({"kind":"custom","w":2,"h":2,"cells":"#000000","mode":"mask"})",
       "custom brush cells must be w*h entries (4), got: string"},
      {R"({"kind":"custom","w":1,"h":1,"mode":"mask"})",
       "custom brush cells must be w*h entries (1), got: undefined"},
      {R"({"kind":"custom","w":1,"h":1,"cells":null,"mode":"mask"})",
       "custom brush cells must be w*h entries (1), got: object"},
      {R"({"kind":"custom","w":2,"h":1,"cells":["#000000",3],"mode":"mask"})",
       "custom brush cells must be hex color strings or null (transparent)"},
      {R"({"kind":"custom","w":2,"h":1,"cells":[null,null],"mode":"mask"})",
       "custom brush has no opaque cells"},
      {R"({"kind":"custom","w":1,"h":1,"cells":["#000000"],"mode":"paint"})",
       "custom brush mode must be 'colors' or 'mask', got: paint"},
      {R"({"kind":"custom","w":1,"h":1,"cells":["#000000"]})",
       "custom brush mode must be 'colors' or 'mask', got: undefined"},
      {R"({"kind":"star","size":3})", "unknown brush kind: star"},
      {R"({"size":3})", "unknown brush kind: undefined"},
      {R"({"kind":null})", "unknown brush kind: null"},
      {R"(5)", "unknown brush kind: undefined"},
      {R"({"kind":"round","size":0})", "brush size must be an integer in 1..64, got: 0"},
      {R"({"kind":"round","size":2.5})", "brush size must be an integer in 1..64, got: 2.5"},
      {R"({"kind":"square","size":"3"})", "brush size must be an integer in 1..64, got: 3"},
      {R"({"kind":"square"})", "brush size must be an integer in 1..64, got: undefined"},
      {R"({"kind":"round","size":65})", "brush size must be an integer in 1..64, got: 65"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(checkBrush(Json::parse(c.spec)), std::optional<std::string>(c.message)) << c.spec;
}

TEST(BrushFromJson, ReadsACheckedBrush) {
  auto round3 = brushFromJson(Json::parse(R"({"kind":"round","size":3.0})"));
  ASSERT_TRUE(round3.ok());
  EXPECT_EQ(*round3, round(3));
  auto custom = brushFromJson(
      Json::parse(R"({"kind":"custom","w":2,"h":1,"cells":[null,"#00ff00"],"mode":"mask"})"));
  ASSERT_TRUE(custom.ok());
  // The JSON gives no size for a custom brush, so the expected spec holds 1 in that place.
  EXPECT_EQ(*custom,
            (BrushSpec{BrushKind::Custom, 1, 2, 1, {std::nullopt, "#00ff00"}, BrushMode::Mask}));
  auto bad = brushFromJson(Json::parse(R"({"kind":"round","size":0})"));
  EXPECT_FALSE(bad.ok());
  // The error is the same text that checkBrush gives for this spec.
  EXPECT_EQ(bad.error(), "brush size must be an integer in 1..64, got: 0");
}

}  // namespace
}  // namespace zek
