/*
 * Draws with coordinates around a billion, or close to the limits of int, and expects the same
 * picture as an equivalent drawing with small numbers. Small builders make the op JSON, and
 * painted() turns each op into text, either the canvas rows or the error, so drawings and refusals
 * are compared alike as strings. Tests that need several ops in sequence or look at the palette
 * keep a fixture of their own. Drawings whose wrapped length cannot be bounded must be refused
 * without leaving a colour in the palette.
 */
#include <gtest/gtest.h>

#include "core/util/json.hpp"

#include "op_fixture.hpp"

namespace zek {
namespace {

// A multiple of the canvas size, 8 · 125,000,000, so on a wrapping axis kFar + 3 falls on column
// 3. Twice this still fits in an int, but the distance from -2 * kFar to 2 * kFar, four billion,
// does not.
constexpr int kFar = 1'000'000'000;

Json shape(const char* kind, int x0, int y0, int x1, int y1, bool filled = false) {
  return {{"op", "drawShape"}, {"shape", kind}, {"x0", x0},         {"y0", y0},
          {"x1", x1},          {"y1", y1},      {"filled", filled}, {"color", "#ff0000"}};
}

Json stroke(std::vector<std::pair<int, int>> points, int size = 1) {
  Json list = Json::array();
  for (auto [x, y] : points) list.push_back({{"x", x}, {"y", y}});
  return {{"op", "drawStroke"},
          {"points", list},
          {"brush", {{"kind", "square"}, {"size", size}}},
          {"color", "#00ff00"}};
}

// Takes the op by value, so the caller's op stays as it was and can be drawn both with and without
// the key.
Json with(Json op, const char* key, Json value) {
  op[key] = std::move(value);
  return op;
}

// What an op paints on a fresh 8 × 8 canvas, or its error.
std::string painted(const Json& op) {
  test::OpFixture f;
  const OpResult result = f.run(op);
  // A refusal comes back as its message, so an op that should have drawn shows its error in the
  // failed comparison.
  if (!opOk(result)) return result["error"].get<std::string>();
  return f.rows();
}

// The near op is worked out by hand. The first line has y = 4 + x / 1e9, which is row 4 across the
// whole canvas. The outlined box from -kFar to kFar has both its sides off the canvas, leaving
// rows 2 and 5. The last leg of the three-point stroke runs along y = kFar and leaves only column
// 3. Both gradients are halfway at x = 0.
TEST(FarCoordinates, PaintExactlyWhatTheBoundedDrawingPaints) {
  const std::pair<Json, Json> cases[] = {
      {shape("line", -kFar, 3, kFar, 5), shape("line", 0, 4, 7, 4)},
      {shape("line", kFar, kFar, -kFar, -kFar), shape("line", 7, 7, 0, 0)},
      {with(shape("line", -2 * kFar, -kFar, 2 * kFar, kFar), "iso", {2}),
       with(shape("line", 0, 0, 16, 8), "iso", {2})},
      {shape("rect", -kFar, -kFar, kFar, kFar, true), shape("rect", 0, 0, 7, 7, true)},
      {shape("rect", -kFar, 2, kFar, 5), shape("rect", -1, 2, 8, 5)},
      {with(shape("rect", -kFar, -kFar, kFar, kFar, true), "dither", {{"pattern", "d12"}}),
       with(shape("rect", 0, 0, 7, 7, true), "dither", {{"pattern", "d12"}})},
      {stroke({{-kFar, 4}, {kFar, 4}}, 3), stroke({{-1, 4}, {8, 4}}, 3)},
      {stroke({{3, -kFar}, {3, kFar}, {-kFar, kFar}}), stroke({{3, 0}, {3, 7}})},
      // Short lines far out on a wrapping axis land where their folded copies do.
      {with(shape("line", kFar + 3, 1, kFar + 5, 1), "wrap", "x"),
       with(shape("line", 3, 1, 5, 1), "wrap", "x")},
      {with(stroke({{kFar - 1, 2}, {kFar + 9, 2}}), "wrap", "both"),
       with(stroke({{7, 2}, {17, 2}}), "wrap", "both")},
      {{{"op", "drawGradient"},
        {"shape", "linear"},
        {"from", {{"x", -kFar}, {"y", 0}}},
        {"to", {{"x", kFar}, {"y", 0}}},
        {"source", {{"kind", "colors"}, {"fg", "#ff0000"}, {"bg", "#0000ff"}}},
        {"bands", true}},
       {{"op", "drawGradient"},
        {"shape", "linear"},
        {"from", {{"x", -8}, {"y", 0}}},
        {"to", {{"x", 8}, {"y", 0}}},
        {"source", {{"kind", "colors"}, {"fg", "#ff0000"}, {"bg", "#0000ff"}}},
        {"bands", true}}},
      {{{"op", "drawText"},
        {"text", "Hi"},
        {"font", "k5x7"},
        {"x", 2147483600},
        {"y", 0},
        {"color", "#ff0000"}},
       {{"op", "drawPixels"}, {"pixels", Json::array()}}},
  };
  for (const auto& [far, near] : cases) {
    EXPECT_EQ(painted(far), painted(near)) << far.dump();
  }
}

// A plain filled box is written row by row; along an axis where it stays on the canvas a wrap
// changes nothing, so the drawing that wraps point by point must paint the same.
TEST(FilledRect, PaintsTheClippedBoxInAnyCornerOrder) {
  // Each axis is one along which the box stays on the canvas: the second box covers x 0 to 7 and
  // is wrapped on x, while its rows -3 to -1 are still cut off. The box from x = 9 to 30 paints
  // nothing either way.
  const std::pair<Json, const char*> cases[] = {
      {shape("rect", 5, 6, 2, 1, true), "x"},  {shape("rect", 0, -3, 7, 2, true), "x"},
      {shape("rect", 6, 20, 1, 5, true), "x"}, {shape("rect", -4, 3, 2, 3, true), "y"},
      {shape("rect", 9, 0, 30, 7, true), "y"}, {shape("rect", 4, 4, 4, 4, true), "both"},
  };
  for (const auto& [rect, axis] : cases) {
    EXPECT_EQ(painted(rect), painted(with(rect, "wrap", axis))) << rect.dump();
  }
  // Corners given right to left and bottom to top: x from -2 to 9 covers all eight columns and y
  // covers rows 0 and 1, so two full rows are painted.
  EXPECT_EQ(painted(shape("rect", 9, 1, -2, 0, true)),
            "11111111\n11111111\n00000000\n00000000\n00000000\n00000000\n00000000\n00000000\n");
}

TEST(FarCoordinates, TextKeepsOnlyWhatLandsOnTheCanvas) {
  auto text = [](int x, int y, int spacing, int lineHeight) {
    return Json{{"op", "drawText"},
                {"text", "AB\nCD"},
                {"font", "k5x7"},
                {"x", x},
                {"y", y},
                {"scale", 2},
                {"letterSpacing", spacing},
                {"lineHeight", lineHeight},
                {"color", "#ff0000"}};
  };
  // Far spacings and line heights put later glyphs off the canvas without overflowing.
  EXPECT_EQ(painted(text(-1, -3, 2147483000, 2147483000)), painted(text(-1, -3, 100, 100)));
  // "A" lies far to the left and "B", 2 · (5 + spacing) further on, at x = 1.
  Json onlyB = text(1, 0, 0, 7);
  // The two pictures agree only if the far text's second line falls below the canvas, as its D
  // would otherwise show under the B.
  onlyB["text"] = "B";
  EXPECT_EQ(painted(text(-2147482009, 0, 1073741000, 7)), painted(onlyB));
  // The step between glyphs, 2 · (5 - 2147483647) = -4294967284, does not fit in 32 bits. The
  // canvas must stay as blank as a new one.
  EXPECT_EQ(painted(text(2147483647, 2147483647, -2147483647, 1)), test::OpFixture().rows());
}

// The moves follow one another on one canvas, so each starts from where the last one left the
// pixel.
TEST(FarCoordinates, TranslationsReduceToTheCanvas) {
  test::OpFixture f;
  f.run({{"op", "drawPixels"}, {"pixels", {{{"x", 1}, {"y", 1}, {"color", "#ff0000"}}}}});
  const std::string before = f.rows();
  f.run({{"op", "translatePixels"}, {"dx", kFar}, {"dy", 0}, {"wrap", "x"}});  // 1e9 = 0 mod 8
  EXPECT_EQ(f.rows(), before);
  f.run({{"op", "translatePixels"}, {"dx", 2147483647}, {"dy", 0}, {"wrap", "x"}});  // 7 mod 8
  // Column 1 moved by 7 gives 8, which wraps to column 0; the row is unchanged.
  EXPECT_EQ(f.at(0, 1), 1);
  f.run({{"op", "translatePixels"}, {"dx", 0}, {"dy", -2147483647}});  // off the canvas
  EXPECT_EQ(f.rows(), test::OpFixture().rows());
}

// On a wrapping axis the distance between neighbouring points counts, not that of the whole
// stroke: in the three-point stroke the leg from y = 0 to 300 exceeds 256. The message names the
// end coordinate on the axis at fault, x1 or y1.
TEST(FarCoordinates, WorkThatCannotBeBoundedIsRefused) {
  const std::pair<Json, const char*> cases[] = {
      {with(shape("line", -kFar, 0, kFar, 0), "wrap", "x"),
       "parameter 'x1' of op 'drawShape' reaches too far along a wrapping axis: at most 256 "
       "pixels between two points"},
      {with(shape("rect", 0, -kFar, 3, kFar, true), "wrap", "both"),
       "parameter 'y1' of op 'drawShape' reaches too far along a wrapping axis: at most 256 "
       "pixels between two points"},
      {with(stroke({{0, 0}, {4, 0}, {4, 300}}), "wrap", "y"),
       "parameter 'points' of op 'drawStroke' reaches too far along a wrapping axis: at most 256 "
       "pixels between two points"},
      {shape("ellipse", -kFar, 0, kFar, 4),
       "parameter 'x1' of op 'drawShape' makes the ellipse too large: at most 65536 pixels across"},
      {shape("ellipse", 0, 0, 4, 70000, true),
       "parameter 'y1' of op 'drawShape' makes the ellipse too large: at most 65536 pixels across"},
  };
  for (const auto& [op, message] : cases) EXPECT_EQ(painted(op), message) << op.dump();
  // A refused drawing adds no palette colour.
  test::OpFixture f;
  Json far = with(shape("line", -kFar, 0, kFar, 0), "wrap", "x");
  // A colour used by no other op here, so if a refused op had added it, the palette count below
  // would rise.
  far["color"] = "#123456";
  EXPECT_FALSE(opOk(f.run(far)));
  Json farStroke = with(stroke({{0, 0}, {0, kFar}}), "wrap", "y");
  farStroke["color"] = "#123456";
  EXPECT_FALSE(opOk(f.run(farStroke)));
  EXPECT_EQ(f.doc().palette.colors.size(), 4u);
  // Within the bounds the same shapes draw.
  EXPECT_NE(painted(with(shape("line", -100, 0, 100, 0), "wrap", "x")).find('1'),
            std::string::npos);
  EXPECT_NE(painted(shape("ellipse", -60000, 2, 60000, 5)).find('1'), std::string::npos);
}

}  // namespace
}  // namespace zek
