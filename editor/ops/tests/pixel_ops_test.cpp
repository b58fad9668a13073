#include <gtest/gtest.h>

#include <cstdio>

#include "core/model/layer_tree.hpp"
#include "core/util/json.hpp"
#include "op_fixture.hpp"

namespace zek {
namespace {

using test::OpFixture;

using test::parse;

// Each op fails at the named check; the checks run in the documented order.
TEST(PixelOps, RefusalsAnswerTheirMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"op":"drawPixels","pixels":[{"x":8,"y":0,"color":"#ff0000"}]})",
       "pixel out of bounds: (8, 0)"},
      {R"({"op":"drawPixels","palette":"reject","pixels":[{"x":0,"y":0,"color":"#ABCDEF"}]})",
       "color #ABCDEF is not in the palette (palette policy: reject)"},
      {R"({"op":"drawShape","shape":"star","x0":0,"y0":0,"x1":1,"y1":1})", "unknown shape: star"},
      {R"({"op":"drawShape","shape":"line","x0":0,"y0":0.5,"x1":1,"y1":1})",
       "shape endpoints must be integers, got: 0.5"},
      {R"({"op":"drawShape","shape":"rect","x0":0,"y0":0,"x1":1,"y1":1,"iso":[2]})",
       "iso pattern is only valid for line, got: rect"},
      {R"({"op":"drawShape","shape":"line","x0":0,"y0":0,"x1":1,"y1":1,"iso":[0]})",
       "iso pattern must be a non-empty list of positive integers"},
      {R"({"op":"drawShape","shape":"rect","x0":0,"y0":0,"x1":1,"y1":1,"dither":{}})",
       "dither is only valid for filled shapes (filled: true)"},
      {R"({"op":"drawShape","shape":"rect","x0":0,"y0":0,"x1":1,"y1":1,"filled":true,
          "dither":{"pattern":"d99","bg":"transparent"}})",
       "unknown dither pattern: d99 (expected d18 | d14 | d12 | d34 | d78)"},
      {R"({"op":"drawShape","shape":"rect","x0":0,"y0":0,"x1":1,"y1":1,"filled":true,
          "dither":{"bg":3}})",
       "dither.bg must be a color string (hex or transparent)"},
      {R"({"op":"drawShape","shape":"line","x0":0,"y0":0,"x1":1,"y1":1,
          "symmetry":{"ax2":17,"by2":0,"mirrors":[]}})",
       "symmetry.ax2 must be an integer in 0..16 (doubled pixel units), got: 17"},
      {R"({"op":"drawShape","shape":"line","x0":0,"y0":0,"x1":1,"y1":1,
          "symmetry":{"ax2":8,"by2":"a","mirrors":[]}})",
       "symmetry.by2 must be an integer in 0..16 (doubled pixel units), got: a"},
      {R"({"op":"drawShape","shape":"line","x0":0,"y0":0,"x1":1,"y1":1,
          "symmetry":{"ax2":8,"by2":8,"mirrors":"x"}})",
       "symmetry.mirrors must be an array"},
      {R"({"op":"drawShape","shape":"line","x0":0,"y0":0,"x1":1,"y1":1,
          "symmetry":{"ax2":8,"by2":8,"mirrors":["x","q"]}})",
       "unknown mirror: q (expected x | y | d | a)"},
      {R"({"op":"drawShape","shape":"line","x0":0,"y0":0,"x1":1,"y1":1,"wrap":"z"})",
       "invalid wrap: \"z\". One of: x, y, both (omit for a plain bounded canvas)"},
      {R"({"op":"drawStroke","points":[]})", "points must be a non-empty array of {x,y}"},
      {R"({"op":"drawStroke","points":[{"x":1,"y":1.5}]})",
       "stroke points must be integers, got: (1, 1.5)"},
      {R"({"op":"drawStroke","points":[{"x":1,"y":1}]})", "color is required unless erase:true"},
      {R"({"op":"drawText","text":""})", "text must be a non-empty string"},
      {R"({"op":"drawText","text":"a","font":"arial"})",
       "unknown font: arial (expected k4x6 | k5x7 | misaki)"},
      {R"({"op":"drawText","text":"a","font":"k4x6","x":0})",
       "text origin must be integers, got: (0, undefined)"},
      {R"({"op":"drawText","text":"a","font":"k4x6","x":0,"y":0,"scale":9})",
       "scale must be an integer in 1..8, got: 9"},
      {R"({"op":"drawText","text":"a","font":"k4x6","x":0,"y":0,"letterSpacing":0.5})",
       "letterSpacing must be an integer, got: 0.5"},
      {R"({"op":"drawText","text":"a","font":"k4x6","x":0,"y":0,"lineHeight":0})",
       "lineHeight must be a positive integer, got: 0"},
      {R"({"op":"fill","x":8,"y":0})", "fill origin out of bounds: (8, 0)"},
      {R"({"op":"drawGradient","shape":"radial"})",
       "unknown gradient shape: radial (expected linear)"},
      {R"({"op":"drawGradient","shape":"linear","from":{"x":0,"y":0},"to":{"x":"1","y":0}})",
       "gradient endpoints must be integers, got: 1"},
      {R"({"op":"drawGradient","shape":"linear","from":{"x":1,"y":1},"to":{"x":1,"y":1}})",
       "gradient endpoints must differ (from === to)"},
      {R"({"op":"drawGradient","shape":"linear","from":{"x":0,"y":0},"to":{"x":7,"y":0},
          "source":{"kind":"ramp","rampId":"r9"}})",
       "unknown ramp: r9"},
      {R"({"op":"drawGradient","shape":"linear","from":{"x":0,"y":0},"to":{"x":7,"y":0},
          "source":{"kind":"hsv"}})",
       "gradient source must be {kind:'colors', fg, bg} or {kind:'ramp', rampId}"},
      {R"({"op":"mirrorHalf","direction":"up"})",
       "unknown direction: up (expected l2r | r2l | t2b | b2t)"},
      {R"({"op":"translatePixels","dx":1})", "dx/dy must be integers, got: (1, undefined)"},
      {R"({"op":"flipPixels","axis":"z"})", "unknown axis: z (expected x | y)"},
      {R"({"op":"rotateLayer","degrees":"90"})", "invalid angle: 90"},
      {R"({"op":"shadePixels","ramp":{"indices":[3]}})", "ramp needs at least 2 palette indices"},
      {R"({"op":"shadePixels","ramp":{"indices":[3,0]}})",
       "ramp cannot contain index 0 (the reserved transparent slot)"},
      {R"({"op":"shadePixels","ramp":{"indices":[3,3]}})", "duplicate index in ramp: 3"},
      {R"({"op":"shadePixels","ramp":{"indices":[1,9]}})", "palette index out of range: 9"},
      {R"({"op":"shadePixels","ramp":{"indices":[1,2]},"step":0})",
       "step must be a non-zero integer, got: 0"},
      {R"({"op":"shadePixels","ramp":{"indices":[1,2]},"step":1})",
       "shadePixels needs exactly one of points or mask"},
      {R"({"op":"shadePixels","ramp":"r9","step":1})", "unknown ramp: r9"},
      {R"({"op":"clearLayer","frameId":"nope"})", "unknown frame: nope"},
  };
  for (const auto& [op, message] : cases) {
    OpFixture f;
    auto result = f.run(parse(op));
    EXPECT_EQ(result, (Json{{"ok", false}, {"error", message}})) << op;
    EXPECT_EQ(f.editor->undoDepth(), 0u) << op;
  }
}

TEST(PixelOps, PaintTargetRefusals) {
  OpFixture f;
  EXPECT_EQ(applyOp(*f.editor, parse(R"({"op":"clearLayer","layerId":"zz"})"))["error"],
            "unknown layer: zz");
  const Json clear{{"op", "clearLayer"}, {"layerId", f.layer()}};
  Layer group{.id = "g", .name = "Group 1", .kind = LayerKind::Group, .locked = true};
  f.doc().layers.insert(f.doc().layers.begin(), group);
  Layer& layer = f.doc().layers[1];
  layer.parentId = "g";
  EXPECT_EQ(applyOp(*f.editor, clear)["error"], "layer is locked by a parent group: Layer 1");
  layer.locked = true;
  EXPECT_EQ(applyOp(*f.editor, clear)["error"], "layer is locked: Layer 1");
  layer.locked = false;
  layer.parentId.reset();
  layer.kind = LayerKind::Terrain;
  EXPECT_EQ(applyOp(*f.editor, clear)["error"],
            "layer is a terrain layer: Layer 1 \u2014 use paintTerrain");
}

TEST(PixelOps, PalettePolicies) {
  OpFixture f;
  auto drawOne = [&](const char* color, const char* policy) {
    Json op{{"op", "drawPixels"}, {"pixels", {{{"x", 0}, {"y", 0}, {"color", color}}}}};
    if (policy) op["palette"] = policy;
    return f.run(op);
  };
  EXPECT_TRUE(opOk(drawOne("#fe0101", "snap")));
  EXPECT_EQ(f.at(0, 0), 1);
  EXPECT_EQ(f.doc().palette.colors.size(), 4u);
  EXPECT_TRUE(opOk(drawOne("#ff000000", "reject")));  // reads as transparent
  EXPECT_EQ(f.at(0, 0), 0);
  EXPECT_TRUE(opOk(drawOne("#102030", nullptr)));  // "add" by default
  EXPECT_EQ(f.at(0, 0), 4);
  f.doc().palette.colors.resize(256, packColor(9, 9, 9));
  EXPECT_EQ(drawOne("#405060", nullptr)["error"],
            "palette is full (255 opaque colors): remove a color or use palette:'snap'");
  EXPECT_TRUE(opOk(drawOne("#00ff00", nullptr)));
  EXPECT_EQ(f.at(0, 0), 2);
  f.doc().palette.colors = {0};
  EXPECT_TRUE(opOk(drawOne("#00ff00", "snap")));
  EXPECT_EQ(f.at(0, 0), 0);
}

TEST(PixelOps, ShapesWithDitherSymmetryAndWrap) {
  OpFixture f;
  // A line off the right edge continues at the left with wrap "x".
  f.run(parse(R"({"op":"drawShape","shape":"line","x0":6,"y0":0,"x1":9,"y1":0,
                  "color":"#ff0000","wrap":"x"})"));
  EXPECT_EQ(f.rows().substr(0, 8), "11000011");
  // Dithered filled rect, transparent bg: off cells keep what was there.
  OpFixture d;
  d.run(parse(R"({"op":"drawShape","shape":"rect","x0":0,"y0":0,"x1":3,"y1":1,"filled":true,
                  "color":"#0000ff","dither":{"pattern":"d12","bg":"transparent"}})"));
  const std::string twoColours = d.rows().substr(0, 4);
  EXPECT_NE(twoColours.find('3'), std::string::npos);
  EXPECT_NE(twoColours.find('0'), std::string::npos);
  d.run(parse(R"({"op":"drawShape","shape":"rect","x0":0,"y0":0,"x1":3,"y1":1,"filled":true,
                  "color":"#0000ff","dither":{"bg":"#00ff00"}})"));
  EXPECT_EQ(d.rows().substr(0, 4).find('0'), std::string::npos);
  // Mirror x about the centre.
  OpFixture s;
  s.run(parse(R"({"op":"drawShape","shape":"line","x0":0,"y0":0,"x1":1,"y1":0,"color":"#ff0000",
                  "symmetry":{"ax2":8,"by2":8,"mirrors":["x"]}})"));
  EXPECT_EQ(s.rows().substr(0, 8), "11000011");
  // Mixed parity drops the diagonal.
  OpFixture m(16, 16);
  auto result = m.run(parse(R"({"op":"drawPixels","pixels":[]})"));
  result = m.run(parse(R"({"op":"drawShape","shape":"line","x0":0,"y0":0,"x1":0,"y1":0,
                  "color":"#ff0000","symmetry":{"ax2":8,"by2":7,"mirrors":["d"]}})"));
  EXPECT_EQ(result["changed"], 1);
}

TEST(PixelOps, FillRegionsMasksAndSymmetricSeeds) {
  OpFixture f;
  f.run(
      parse(R"({"op":"drawShape","shape":"line","x0":3,"y0":0,"x1":3,"y1":7,"color":"#ff0000"})"));
  auto result = f.run(parse(R"({"op":"fill","x":0,"y":0,"color":"#00ff00"})"));
  EXPECT_EQ(result["changed"], 24);
  EXPECT_EQ(f.rows().substr(0, 8), "22210000");
  EXPECT_EQ(f.run(parse(R"({"op":"fill","x":0,"y":0,"color":"#00ff00"})"))["changed"], 0);
  // Wrap carries the fill across the seam.
  OpFixture w;
  w.run(
      parse(R"({"op":"drawShape","shape":"line","x0":3,"y0":0,"x1":3,"y1":7,"color":"#ff0000"})"));
  w.run(parse(R"({"op":"fill","x":0,"y":0,"color":"#00ff00","wrap":"x"})"));
  EXPECT_EQ(w.rows().substr(0, 8), "22212222");
  // A seed outside the mask fills nothing.
  OpFixture m;
  EXPECT_EQ(m.run(parse(R"({"op":"fill","x":0,"y":0,"color":"#00ff00",
                            "mask":{"rect":{"x":4,"y":4,"w":2,"h":2}}})"))["changed"],
            0);
  // Symmetric seeds all sample the buffer as it was.
  OpFixture s;
  s.run(
      parse(R"({"op":"drawShape","shape":"line","x0":3,"y0":0,"x1":3,"y1":7,"color":"#ff0000"})"));
  s.run(parse(R"({"op":"fill","x":0,"y":0,"color":"#0000ff",
                  "symmetry":{"ax2":8,"by2":8,"mirrors":["x"]}})"));
  EXPECT_EQ(s.rows().substr(0, 8), "33313333");
}

TEST(PixelOps, GradientBandsAndShadeClamp) {
  OpFixture f;
  f.doc().ramps.push_back(Ramp{"r1", "warm", {1, 2, 3}, std::nullopt});
  f.run(parse(R"({"op":"drawGradient","shape":"linear","from":{"x":0,"y":0},"to":{"x":5,"y":0},
                  "source":{"kind":"ramp","rampId":"r1"},"bands":true})"));
  const std::string row = f.rows().substr(0, 8);
  EXPECT_EQ(row.front(), '1');
  EXPECT_EQ(row.back(), '3');
  EXPECT_NE(row.find('2'), std::string::npos);
  EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
  auto result = f.run(parse(R"({"op":"shadePixels","ramp":"r1","step":5,
                                "mask":{"rect":{"x":0,"y":0,"w":8,"h":1}}})"));
  EXPECT_TRUE(opOk(result));
  EXPECT_EQ(f.rows().substr(0, 8), "33333333");
  EXPECT_EQ(f.rows().substr(9, 8), f.rows().substr(18, 8));  // rows outside the mask kept
}

TEST(PixelOps, AlphaLockKeepsTransparencyAndPaint) {
  OpFixture f;
  f.run(parse(R"({"op":"drawPixels","pixels":[{"x":0,"y":0,"color":"#ff0000"}]})"));
  f.doc().layers[0].alphaLocked = true;
  EXPECT_EQ(f.run(parse(R"({"op":"clearLayer"})"))["changed"], 0);
  EXPECT_EQ(
      f.run(parse(R"({"op":"drawPixels","pixels":[{"x":1,"y":0,"color":"#ff0000"}]})"))["changed"],
      0);
  EXPECT_EQ(
      f.run(parse(R"({"op":"drawPixels","pixels":[{"x":0,"y":0,"color":"#00ff00"}]})"))["changed"],
      1);
  EXPECT_EQ(f.editor->undoDepth(), 2u);
}

TEST(PixelOps, MovesAndMirrors) {
  OpFixture f(5, 1);
  f.run(parse(R"({"op":"drawPixels","pixels":[{"x":0,"y":0,"color":"#ff0000"},
                  {"x":1,"y":0,"color":"#00ff00"},{"x":2,"y":0,"color":"#0000ff"},
                  {"x":4,"y":0,"color":"#0000ff"}]})"));
  f.run(parse(R"({"op":"mirrorHalf","direction":"l2r"})"));
  EXPECT_EQ(f.rows(), "12321\n");  // the centre column stays
  f.run(parse(R"({"op":"translatePixels","dx":1,"dy":0,"wrap":"x"})"));
  EXPECT_EQ(f.rows(), "11232\n");
  f.run(parse(R"({"op":"flipPixels","axis":"x"})"));
  EXPECT_EQ(f.rows(), "23211\n");
  f.run(parse(R"({"op":"translatePixels","dx":-2,"dy":0})"));
  EXPECT_EQ(f.rows(), "21100\n");
  EXPECT_EQ(f.run(parse(R"({"op":"rotateLayer","degrees":0})"))["changed"], 0);
}

TEST(PixelOps, TextAndStroke) {
  OpFixture f(16, 8);
  auto result = f.run(parse(R"({"op":"drawText","text":"Hi","font":"k5x7","x":1,"y":0,
                                "color":"#ff0000"})"));
  ASSERT_TRUE(opOk(result));
  EXPECT_GT(result["changed"].get<int>(), 4);
  OpFixture missing;
  EXPECT_EQ(missing.run(parse(R"({"op":"drawText","text":"a\u2603b\u2604","font":"k4x6",
                                   "x":0,"y":0})"))["error"],
            "text contains characters not in font 'k4x6': \u2603 \u2604");
  OpFixture s;
  s.run(parse(R"({"op":"drawStroke","points":[{"x":0,"y":0},{"x":3,"y":0}],"color":"#ff0000"})"));
  EXPECT_EQ(s.rows().substr(0, 8), "11110000");
  s.run(parse(R"({"op":"drawStroke","points":[{"x":1,"y":0}],"erase":true})"));
  EXPECT_EQ(s.rows().substr(0, 8), "10110000");
}

// An undo step of a change over the whole canvas keeps the changed pixels packed: at most
// about two bytes a pixel (both sides noise, a quarter of the pixels unchanged among them),
// far less where the values repeat.
TEST(PixelOps, AFullCanvasChangeKeepsAboutTwoBytesAPixelOfHistory) {
  constexpr int kSide = 512;
  OpFixture f(kSide, kSide);
  std::uint32_t seed = 12345;
  for (auto& v : f.pixels()) {
    seed = seed * 1103515245 + 12345;
    v = static_cast<std::uint8_t>(seed >> 16) % 4;
  }
  const Bytes noise = f.pixels();
  const char* cases[] = {
      R"({"op":"flipPixels","axis":"x"})",
      R"({"op":"drawShape","shape":"rect","x0":0,"y0":0,"x1":511,"y1":511,"filled":true,
          "color":"#00ff00"})",
      R"({"op":"clearLayer"})",
  };
  for (const char* text : cases) {
    const std::size_t before = f.editor->historyBytes();
    const OpResult result = f.run(parse(text));
    ASSERT_TRUE(opOk(result)) << text;
    const auto changed = result["changed"].get<double>();
    const auto held = static_cast<double>(f.editor->historyBytes() - before);
    const std::string op = parse(text)["op"].get<std::string>();
    EXPECT_GT(changed, kSide * kSide / 2) << op;
    EXPECT_LE(held, 2.2 * changed + 256) << op;
    RecordProperty(op + "HistoryBytes", std::to_string(static_cast<long long>(held)));
    std::printf("%s: %.0f pixels changed, %.0f bytes of history (%.3f a pixel)\n", op.c_str(),
                changed, held, held / changed);
  }
  // The packed steps still undo to the noise they replaced, and redo what they did.
  const Bytes now = f.pixels();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.editor->undo());
  EXPECT_EQ(f.pixels(), noise);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.editor->redo());
  EXPECT_EQ(f.pixels(), now);
}

}  // namespace
}  // namespace zek
