/*
 * Pins the rules that decide what a tool's options bar shows, tested as plain functions without
 * widgets. The first test flattens each tool's section list into one line of text through layout()
 * and compares it with a table, so order and dividers are checked together. The others feed
 * numbers to the ink, alpha, scrubbing, leading, brush preview and stair icon rules, including
 * values at their limits.
 */
#include "panels/options/options_rules.hpp"

#include <gtest/gtest.h>

namespace zek {
namespace {

using S = OptionSection;

std::string layout(std::string_view tool, bool custom = false) {
  // Indexed by the enum's numeric value, so this list must keep the order of OptionSection; a
  // section inserted there without a name here would shift each later label.
  static const char* names[] = {"name", "shape",  "size",    "ink",     "alpha",   "pp",
                                "sym",  "tile",   "fillAll", "source",  "bands",   "reverse",
                                "text", "font",   "scale",   "spacing", "leading", "missing",
                                "mode", "contig", "wandAll", "scope",   "stairs"};
  std::string out;
  for (const auto& item : toolOptionSections(tool, custom)) {
    if (!out.empty()) out += ' ';
    if (item.dividerBefore) out += "| ";
    out += names[static_cast<int>(item.section)];
  }
  return out;
}

TEST(ToolOptionSections, EachToolsBar) {
  const std::pair<const char*, const char*> cases[] = {
      {"pen", "name shape size | ink | alpha pp | sym | tile"},
      {"eraser", "name shape size | sym | tile"},
      {"fill", "name fillAll | ink | sym | tile"},
      {"gradient", "name source bands reverse"},
      {"text", "name text font scale | spacing leading missing"},
      {"select-rect", "name mode"},
      {"select-wand", "name mode contig wandAll"},
      {"move", "name scope"},
      {"line", "stairs | sym | tile"},
      {"polyline", "stairs | sym | tile"},
      {"rect", "sym | tile"},
      {"ellipse-fill", "ink | sym | tile"},
      {"eyedropper", ""},
      {"hand", ""},
      {"zoom", ""},
      {"slice", ""},
      {"puppet", ""},
      {"mesh", ""},
      {"transform", ""},
  };
  for (const auto& [tool, want] : cases) EXPECT_EQ(layout(tool), want) << tool;
  // With the custom flag set, the pen's bar loses its size section and nothing else.
  EXPECT_EQ(layout("pen", true), "name shape | ink | alpha pp | sym | tile");
  EXPECT_EQ(toolNameKey("select-wand"), "tool.selectWand");
  EXPECT_EQ(toolNameKey("rect"), "");
}

TEST(ToolOptionRules, InkAlphaSizeAndLeading) {
  EXPECT_EQ(activeInkSegment("shade", false), "solid");
  EXPECT_EQ(activeInkSegment("shade", true), "shade");
  EXPECT_EQ(activeInkSegment("blend", true), "solid");
  EXPECT_EQ(activeInkSegment("dither", false), "dither");

  // Full and zero alpha both switch the choice off; at 128 it is on, and "blend" then shows as
  // "mix".
  EXPECT_FALSE(alphaMode(255, "blend").enabled);
  EXPECT_EQ(alphaMode(255, "blend").active, "replace");
  EXPECT_FALSE(alphaMode(0, "blend").enabled);
  EXPECT_TRUE(alphaMode(128, "blend").enabled);
  EXPECT_EQ(alphaMode(128, "blend").active, "mix");
  EXPECT_EQ(alphaMode(1, "solid").active, "replace");

  // One step per 4 px, halves going up: 10 px right from 3 is 3 + round(2.5) = 6.
  EXPECT_EQ(scrubBrushSize(3, 10), 6);
  EXPECT_EQ(scrubBrushSize(3, 9), 5);
  // -400 px is 100 steps down, which stops at 1; 400 px up from 60 stops at 64.
  EXPECT_EQ(scrubBrushSize(3, -400), 1);
  EXPECT_EQ(scrubBrushSize(60, 400), 64);

  // A set leading wins, then the second argument, then 8 when neither is there.
  EXPECT_EQ(shownLeading(std::nullopt, 7), 7);
  EXPECT_EQ(shownLeading(12, 7), 12);
  EXPECT_EQ(shownLeading(std::nullopt, std::nullopt), 8);
}

TEST(ToolOptionRules, BrushPreviewAndStairIcons) {
  struct Case {
    int w, h, box;
    double scale;
    int sw, sh;
  };
  // Above 1 the scale is a whole number: 22 / 5 = 4.4 becomes 4, giving 20 by 12. Below 1 it stays
  // a fraction, and a side is kept at 1 or more: 1 * 0.25 still shows as 1.
  const Case cases[] = {{5, 3, 22, 4, 20, 12},
                        {22, 22, 22, 1, 22, 22},
                        {44, 11, 22, 0.5, 22, 6},
                        {64, 1, 16, 0.25, 16, 1},
                        {1, 1, 16, 16, 16, 16}};
  for (const auto& c : cases) {
    const auto p = brushPreviewSize(c.w, c.h, c.box);
    EXPECT_DOUBLE_EQ(p.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(p.width, c.sw) << c.w << "x" << c.h;
    EXPECT_EQ(p.height, c.sh) << c.w << "x" << c.h;
  }
  // Run length 4: three runs fill the 12 pixels in rows 1–3 of 5.
  const auto four = stairIconCells({4});
  ASSERT_EQ(four.size(), 12u);
  EXPECT_EQ(four.front(), (GridCell{0, 1}));
  EXPECT_EQ(four.back(), (GridCell{11, 3}));
  // Run length 1: five rows are used first.
  const auto one = stairIconCells({1});
  ASSERT_EQ(one.size(), 5u);
  EXPECT_EQ(one.back(), (GridCell{4, 4}));
  // 1,2 repeating: 1 + 2 + 1 + 2 + 1 pixels over five rows.
  const auto mixed = stairIconCells({1, 2});
  EXPECT_EQ(mixed.size(), 7u);
  EXPECT_EQ(mixed[1], (GridCell{1, 1}));
  EXPECT_EQ(mixed[2], (GridCell{2, 1}));
  EXPECT_EQ(stairPatterns().size(), 6u);
}

}  // namespace
}  // namespace zek
