/*
 * Checks that coverStroke, which marks a stroke from a brush's runs, covers the same cells as
 * strokeCellsOn, which lists them one by one. The first test compares the two directly over many
 * brushes, canvases and random strokes. The second goes through the drawStroke op and rebuilds the
 * expected pixels with strokeCellsOn and stampPoints. The last pins the op's limit on how much
 * drawing one stroke may plan.
 */
#include "ops/pixel/stroke_spans.hpp"

#include <random>

#include <gtest/gtest.h>

#include "core/symmetry/compiled_symmetry.hpp"
#include "core/util/json.hpp"
#include "op_fixture.hpp"
#include "ops/pixel/stamp.hpp"

namespace zek::test {
namespace {

BrushSpec round(int size) {
  return BrushSpec{BrushKind::Round, size};
}
BrushSpec square(int size) {
  return BrushSpec{BrushKind::Square, size};
}
// A 5 × 3 mask with a hole and two runs on its middle row.
BrushSpec holedMask() {
  BrushSpec b{BrushKind::Custom};
  b.w = 5, b.h = 3, b.mode = BrushMode::Mask;
  // The three literals join into one 15-character string, so rows[i] is the cell at x = i % 5, y =
  // i / 5; i = 7 is the middle of the gap on the second row.
  const char* rows =
      "XX.XX"
      "X...X"
      ".XXX.";
  for (int i = 0; i < 15; ++i) {
    b.cells.push_back(rows[i] == 'X' ? std::optional<std::string>("#ff0000") : std::nullopt);
  }
  return b;
}

PixelPoints randomStroke(std::mt19937& rng, int count, int lo, int hi) {
  std::uniform_int_distribution<int> at(lo, hi);
  PixelPoints points;
  for (int i = 0; i < count; ++i) points.push_back({at(rng), at(rng)});
  return points;
}

TEST(StrokeSpans, CoverTheCellsTheCellByCellWalkStamps) {
  // Brushes of every shape, on bounded and wrapping canvases, along strokes that leave the
  // canvas: the spans cover exactly the cells strokeCellsOn lists.
  const std::vector<BrushSpec> brushes = {round(1),  round(2),  round(3),  round(6),  round(17),
                                          round(64), square(1), square(4), square(7), holedMask()};
  const std::vector<StrokeCanvas> canvases = {
      {8, 8}, {13, 7}, {13, 7, true, false}, {9, 11, false, true}, {6, 5, true, true}};
  std::mt19937 rng(18);
  int compared = 0;
  for (const BrushSpec& brush : brushes) {
    for (const StrokeCanvas& canvas : canvases) {
      for (int stroke = 0; stroke < 4; ++stroke) {
        const bool wraps = canvas.wrapX || canvas.wrapY;
        // Strokes have 1, 4, 7 and 10 points, so a lone point with no segment is covered too. The
        // narrower range for wrapping canvases still passes their edges more than once.
        const PixelPoints points =
            randomStroke(rng, 1 + stroke * 3, wraps ? -20 : -90, wraps ? 30 : 90);
        std::vector<std::uint8_t> want(static_cast<std::size_t>(canvas.width * canvas.height), 0);
        for (const BrushCell& c : strokeCellsOn(points, brush, canvas)) {
          // Indexing without a bounds check relies on strokeCellsOn returning cells already
          // clipped or wrapped onto the canvas; a cell listed twice just sets the same 1.
          want[static_cast<std::size_t>(c.y * canvas.width + c.x)] = 1;
        }
        std::vector<std::uint8_t> got(want.size(), 0);
        coverStroke(got, points, footprintRuns(brushCells(brush)), canvas);
        ASSERT_EQ(got, want) << "brush " << static_cast<int>(brush.kind) << " size " << brush.size
                             << " canvas " << canvas.width << "x" << canvas.height << " wrap "
                             << canvas.wrapX << canvas.wrapY << " stroke " << stroke;
        ++compared;
      }
    }
  }
  // 10 brushes × 5 canvases × 4 strokes; a change to either list or to the stroke count has to
  // change this number.
  EXPECT_EQ(compared, 200);
}

TEST(StrokeSpans, TheOpWithSymmetryAndWrapPaintsWhatTheCellWalkPaints) {
  OpFixture f(16, 12);
  const Json op{
      {"op", "drawStroke"},
      {"points", Json::array({{{"x", -3}, {"y", 2}}, {{"x", 9}, {"y", 7}}, {{"x", 14}, {"y", 1}}})},
      {"brush", {{"kind", "round"}, {"size", 3}}},
      {"symmetry", {{"ax2", 15}, {"by2", 11}, {"mirrors", Json::array({"x", "y"})}}},
      {"wrap", "x"},
      {"color", "#00ff00"}};
  ASSERT_EQ(f.run(op)["ok"], true);
  Bytes want(16 * 12, 0);
  const PixelPoints points{{-3, 2}, {9, 7}, {14, 1}};
  PixelPoints cells;
  for (const BrushCell& c : strokeCellsOn(points, round(3), {16, 12, true, false})) {
    cells.push_back({c.x, c.y});
  }
  auto symmetry = compileSymmetry(15, 11, {"x", "y"});
  // 2 is the index the op has to resolve #00ff00 to. The wrap is given twice, to the walk for the
  // stroke itself and here for its mirrored copies, and both must match the op's wrap on x alone.
  stampPoints(want, 16, 12, cells, 2, symmetry.get(), nullptr, TileMode::X);
  EXPECT_EQ(f.pixels(), want);
}

TEST(StrokeSpans, AStrokeThatPlansTooMuchIsRefusedBeforeAnyOfItIsDrawn) {
  // 100,000 points across the canvas with the largest round brush: refused, naming the points,
  // with no colour added and no pixel changed. The same number of points close together is
  // drawn.
  OpFixture f(200, 200);
  Json zigzag = Json::array(), dense = Json::array();
  for (int i = 0; i < 100000; ++i) {
    // Each zigzag segment runs the full height between y = 199 and y = 0, whereas the dense stroke
    // stays within 60 to 139 on both axes.
    zigzag.push_back({{"x", (i * 37) % 200}, {"y", i % 2 ? 0 : 199}});
    dense.push_back({{"x", 60 + (i / 80) % 80}, {"y", 60 + i % 80}});
  }
  const Json brush{{"kind", "round"}, {"size", 64}};
  const auto colors = f.doc().palette.colors.size();
  const OpResult refused = f.run({{"op", "drawStroke"},
                                  {"points", std::move(zigzag)},
                                  {"brush", brush},
                                  {"color", "#123456"},
                                  {"palette", "add"}});
  ASSERT_EQ(refused["ok"], false);
  const std::string error = refused["error"];
  EXPECT_TRUE(error.starts_with("parameter 'points' of op 'drawStroke' plans too much drawing: "))
      << error;
  EXPECT_NE(error.find("at most 20000000 in one op"), std::string::npos) << error;
  EXPECT_EQ(f.doc().palette.colors.size(), colors);
  EXPECT_EQ(f.pixels(), Bytes(200 * 200, 0));

  const OpResult drawn = f.run(
      {{"op", "drawStroke"}, {"points", std::move(dense)}, {"brush", brush}, {"color", "#ff0000"}});
  ASSERT_EQ(drawn["ok"], true) << drawn.dump();
  EXPECT_EQ(f.at(100, 100), 1);
  // The brush is 64 wide and no dense point lies below 60, so paint starts near 28 and cannot
  // reach 10.
  EXPECT_EQ(f.at(10, 10), 0);
}

}  // namespace
}  // namespace zek::test
