/*
 * Checks the arithmetic and selection rules behind a colour palette with literal inputs and exact
 * expected results, without building any widget. Colours are named by palette index, and a
 * parallel list gives each one a column and row, or nothing while it sits in the tray. The click
 * test feeds each outcome's selection into the next click, so its order matters. The other tests
 * make independent calls, several from tables whose label or input is printed on failure.
 */
#include <gtest/gtest.h>

#include "panels/palette/palette_rules.hpp"
#include "panels/palette/picker_place.hpp"

namespace zek::palette_rules {
namespace {

using Cell = std::optional<PaletteCell>;

TEST(PaletteRules, CurrentIndexAndGridSize) {
  // The red at indices 1 and 3 shows that the first duplicate wins, and the mixed case that letter
  // case is ignored. "transparent" is in the list yet yields no index.
  const std::vector<std::string> palette = {"transparent", "#ff0000", "#00FF00", "#ff0000"};
  EXPECT_EQ(currentIndexOf(palette, "#FF0000"), 1);
  EXPECT_EQ(currentIndexOf(palette, "#00ff00"), 2);
  EXPECT_EQ(currentIndexOf(palette, "transparent"), std::nullopt);
  EXPECT_EQ(currentIndexOf(palette, "#123456"), std::nullopt);

  const Positions none = {std::nullopt, std::nullopt};
  // The lowest colour is in row 9, so at least 10 rows are needed, and 11 are shown to leave one
  // spare. A stored count of 3 overrides that even though it hides row 9.
  const Positions row9 = {std::nullopt, PaletteCell{5, 9}, PaletteCell{2, 1}};
  EXPECT_EQ(shownGridRows(std::nullopt, none), 4);
  EXPECT_EQ(shownGridRows(std::nullopt, row9), 11);
  EXPECT_EQ(shownGridRows(3, row9), 3);
  EXPECT_EQ(minGridCols(none), 1);
  EXPECT_EQ(minGridCols(row9), 6);
  EXPECT_EQ(minGridRows(row9), 10);
}

TEST(PaletteRules, ClicksBuildTheMultiSelection) {
  const Positions positions = {std::nullopt, PaletteCell{0, 0}, PaletteCell{1, 0}, std::nullopt,
                               std::nullopt};
  const int length = 5;
  ClickOutcome a = clickSwatch({}, 1, ClickKind::Plain, std::nullopt, positions, length);
  EXPECT_TRUE(a.takeColor);
  EXPECT_EQ(a.selection.anchor, 1);
  // Index 1 is both the anchor and the fourth argument here, so the first toggle yields {1, 2} and
  // not just the clicked 2.
  ClickOutcome ab = clickSwatch(a.selection, 2, ClickKind::Toggle, 1, positions, length);
  EXPECT_EQ(ab.selection.indices, (std::vector<int>{1, 2}));
  EXPECT_FALSE(ab.takeColor);
  ClickOutcome b = clickSwatch(ab.selection, 1, ClickKind::Toggle, 1, positions, length);
  EXPECT_EQ(b.selection.indices, (std::vector<int>{2}));
  EXPECT_EQ(b.selection.anchor, 1);
  // A range between two tray colours selects them; placed to tray counts as a plain click.
  ClickOutcome tray = clickSwatch({{}, 3}, 4, ClickKind::Range, std::nullopt, positions, length);
  EXPECT_EQ(tray.selection.indices, (std::vector<int>{3, 4}));
  EXPECT_EQ(tray.selection.anchor, 3);
  // The anchor 1 has a cell and 4 is in the tray, so no range joins them: the old selection {2} is
  // dropped and 4 becomes the anchor.
  ClickOutcome mixed = clickSwatch({{2}, 1}, 4, ClickKind::Range, std::nullopt, positions, length);
  EXPECT_TRUE(mixed.takeColor);
  EXPECT_TRUE(mixed.selection.indices.empty());
  EXPECT_EQ(mixed.selection.anchor, 4);
}

TEST(PaletteRules, BlockPlansKeepOffsetsOrFillRowsAndRefuseWhatDoesNotFit) {
  //  cells: 1 at (0,0), 2 at (1,0), 3 at (0,1), 4 in the tray, 5 at (3,3)
  const Positions positions = {std::nullopt,      PaletteCell{0, 0}, PaletteCell{1, 0},
                               PaletteCell{0, 1}, std::nullopt,      PaletteCell{3, 3}};
  struct Case {
    const char* label;
    // Order matters when the block has a tray colour: cells are then handed out in this order from
    // the target, wrapping after column 3.
    std::vector<int> moving;
    int pressed;
    PaletteCell target;
    std::optional<int> rows;
    // Empty means the whole move is refused, even if just one colour has no room.
    std::optional<BlockPlan> plan;
  };
  const Case cases[] = {
      {"offsets kept",
       {1, 2, 3},
       2,
       {2, 1},
       std::nullopt,
       BlockPlan{{1, {1, 1}}, {2, {2, 1}}, {3, {1, 2}}}},
      {"one would leave the grid", {1, 2, 3}, 1, {3, 0}, std::nullopt, std::nullopt},
      {"stored rows limit", {1, 2, 3}, 1, {0, 2}, 3, std::nullopt},
      {"onto an outside colour", {1, 2, 3}, 1, {2, 3}, std::nullopt, std::nullopt},
      {"overlapping itself", {1, 2}, 1, {1, 0}, std::nullopt, BlockPlan{{1, {1, 0}}, {2, {2, 0}}}},
      {"mixed fills rows",
       {4, 1, 2},
       4,
       {2, 1},
       std::nullopt,
       BlockPlan{{4, {2, 1}}, {1, {3, 1}}, {2, {0, 2}}}},
      {"mixed past the rows", {4, 1}, 4, {3, 1}, 2, std::nullopt},
      {"mixed onto an outside colour", {4, 2}, 4, {3, 3}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(blockPlan(c.moving, c.pressed, c.target, 4, c.rows, positions), c.plan) << c.label;
}

TEST(PaletteRules, OpacityAndCycleStepNumbers) {
  // 50 per cent must give 7f (127), not 80 (128), while 1 per cent (2.55) must round up to 03.
  // Full opacity drops the alpha digits.
  const std::pair<double, std::string> alphas[] = {
      {100, "#112233"}, {50, "#1122337f"}, {1, "#11223303"}, {0, "#11223300"}};
  for (const auto& [n, color] : alphas) EXPECT_EQ(withAlphaPercent("#112233cc", n), color) << n;
  EXPECT_EQ(alphaPercent("#112233"), 100);
  EXPECT_EQ(alphaPercent("#1122337f"), 50);
  EXPECT_EQ(alphaPercent("#11223380"), 50);

  EXPECT_EQ(cycleSnapChips({100, 40}), (std::vector<int>{20, 25, 40, 50}));
  // For 90 these are a quarter (22.5, rounded up), a half, the value itself and its double.
  EXPECT_EQ(cycleSnapChips({90}), (std::vector<int>{23, 45, 90, 180}));
  // Small and large numbers are held to 20 and 60000, but "0" falls back to 100 like unreadable
  // text.
  const std::pair<const char*, int> steps[] = {{"5", 20}, {"abc", 100}, {"75000", 60000},
                                               {"", 100}, {"0", 100},   {"62.5", 63}};
  for (const auto& [text, step] : steps) EXPECT_EQ(cycleStepOf(text), step) << text;
  EXPECT_DOUBLE_EQ(cycleFpsOf("abc"), 10);
  EXPECT_DOUBLE_EQ(cycleFpsOf("0.5"), 1000);
}

TEST(PaletteRules, ThePresetPickerOpensAboveItsTriggerOrBelowNearTheTop) {
  // A 200 x 150 picker in an 800 x 600 window.
  const struct {
    const char* name;
    Box trigger;
    Spot spot;
  } cases[] = {
      {"room above", {100, 400, 120, 24}, {100, 246}},
      {"exactly 8 px left above", {100, 162, 120, 24}, {100, 8}},
      {"too near the top opens below", {100, 161, 120, 24}, {100, 189}},
      {"below, held 8 px above the bottom", {100, 100, 120, 480}, {100, 442}},
      {"right edge held inside", {700, 400, 60, 24}, {592, 246}},
      {"left edge held inside", {2, 400, 60, 24}, {8, 246}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(presetPickerSpot(c.trigger, 200, 150, 800, 600), c.spot) << c.name;
  // A window too short for the picker either way keeps its top 8 px down.
  EXPECT_EQ(presetPickerSpot({10, 20, 50, 20}, 200, 400, 800, 300).y, 8);

  // Stepping stops at either end of the five options and does not wrap round.
  EXPECT_EQ(steppedOption(0, -1, 5), 0);
  EXPECT_EQ(steppedOption(0, 1, 5), 1);
  EXPECT_EQ(steppedOption(4, 1, 5), 4);
  EXPECT_EQ(steppedOption(3, -1, 5), 2);
}

}  // namespace
}  // namespace zek::palette_rules
