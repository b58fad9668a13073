// The rules of the tab strip, the rail, the dock and the side lists.
#include <gtest/gtest.h>

#include "panels/dock/dock_rules.hpp"
#include "panels/rail/rail_tools.hpp"
#include "panels/tabs/tab_press.hpp"

namespace zek {
namespace {

using Kind = TabPressOutcome::Kind;

TEST(TabPress, SidewaysSelectsOnReleaseAndEighteenPixelsDownDetaches) {
  struct Case {
    // Offsets from the press point (100, 10). Only the vertical distance counts, in either
    // direction, so 300 px sideways still selects while 18 px up detaches.
    int dx, dy;
    Kind kind;
  };
  const Case cases[] = {{300, 0, Kind::Select},
                        {0, 17, Kind::Select},
                        {0, 18, Kind::Detach},
                        {5, -18, Kind::Detach},
                        {-40, -17, Kind::Select}};
  for (const auto& c : cases) {
    TabPress press;
    press.press("tab-1", "a.zek", 1, 100, 10);
    press.move(1, 100 + c.dx, 10 + c.dy);
    const auto out = press.release(1, 100 + c.dx, 10 + c.dy);
    EXPECT_EQ(out.kind, c.kind) << c.dx << "," << c.dy;
    EXPECT_EQ(out.id, "tab-1");
    // The drop point is checked just for a detach; a plain select makes no promise here about x
    // and y.
    if (c.kind == Kind::Detach) {
      EXPECT_EQ(out.x, 100 + c.dx);
      EXPECT_EQ(out.y, 10 + c.dy);
    }
    // Release must end the press whatever its outcome, or a later pointer move would still drag
    // this tab.
    EXPECT_FALSE(press.pressed());
  }
}

TEST(TabPress, GhostFollowsOnceShownAndOtherPointersAreIgnored) {
  TabPress press;
  press.press("t", "Title", 7, 0, 0);
  EXPECT_FALSE(press.move(8, 0, 40));  // another pointer
  // Twenty pixels down passes the 18 px limit, so the ghost appears 8 px right of and below the
  // pointer: (3, 20) gives (11, 28).
  EXPECT_TRUE(press.move(7, 3, 20));
  // A fatal assertion, because the next lines dereference the ghost and must not run without one.
  ASSERT_TRUE(press.ghost());
  EXPECT_EQ(press.ghost()->x, 11);
  EXPECT_EQ(press.ghost()->y, 28);
  // Back within 18 px the ghost stays and keeps following.
  EXPECT_TRUE(press.move(7, 3, 2));
  EXPECT_EQ(press.ghost()->y, 10);
  EXPECT_EQ(press.release(8, 0, 0).kind, Kind::None);
  // Cancelling drops the press as well as the ghost, so the owning pointer's later release gives
  // None instead of selecting the tab.
  press.cancel();
  EXPECT_FALSE(press.ghost());
  EXPECT_EQ(press.release(7, 0, 0).kind, Kind::None);
}

TEST(RailTools, TableLabelsAndSharedShortcuts) {
  // Flattens the tools in entry order, then in order within each entry, so moving a tool between
  // neighbouring groups without changing the sequence goes unnoticed here.
  std::vector<std::string> ids;
  for (const auto& e : railEntries())
    for (const auto& t : e.tools) ids.emplace_back(t.id);
  const std::vector<std::string> want = {
      "pen",         "eraser",       "fill",        "gradient", "eyedropper",   "line",
      "polyline",    "rect",         "rect-fill",   "ellipse",  "ellipse-fill", "text",
      "select-rect", "select-lasso", "select-wand", "slice",    "move",         "puppet",
      "mesh",        "zoom",         "hand"};
  EXPECT_EQ(ids, want);
  // Two tools can share one command, so a command alone does not identify a tool; the id does. An
  // unknown id gives a null pointer, which callers must check before reading a field.
  EXPECT_EQ(findRailTool("gradient")->command, findRailTool("fill")->command);
  EXPECT_EQ(findRailTool("polyline")->command, findRailTool("line")->command);
  EXPECT_EQ(findRailTool("transform"), nullptr);
  EXPECT_TRUE(findRailTool("rect-fill")->solid);

  EXPECT_EQ(railTooltipText("Text", "click"), "Text \u2014 click");
  // An empty shortcut drops its brackets and an empty hint drops the dash, so no stray punctuation
  // is left in the label.
  EXPECT_EQ(railAccessibleLabel("Pen", "P", ""), "Pen (P)");
  EXPECT_EQ(railAccessibleLabel("Puppet", "", ""), "Puppet");
  EXPECT_EQ(railAccessibleLabel("Move", "V", "drag"), "Move (V) \u2014 drag");
  const GroupToolText tools[] = {{"Fill", "F"}, {"Gradient", "F"}};
  // The tool passed second follows the group name, then the whole group is listed with its
  // shortcuts, the current tool included.
  EXPECT_EQ(groupAccessibleLabel("Fill", tools[1], tools),
            "Fill: Gradient (F) \u2014 Fill F / Gradient F");
}

TEST(RailTools, GroupShowsTheLastToolOfItsOwnAndTheGestureChoosesOrStaysOpen) {
  // The group is picked by position, so reordering the rail entries means changing this index too.
  const RailEntry& shapes = railEntries()[4];
  GroupShownTool shown(shapes);
  EXPECT_EQ(shown.shown(), "line");
  // Follow returns false for a tool outside the group and leaves the shown one alone, which is how
  // "rect-fill" survives a switch to "pen".
  EXPECT_FALSE(shown.follow("pen"));
  EXPECT_TRUE(shown.follow("rect-fill"));
  EXPECT_EQ(shown.shown(), "rect-fill");
  EXPECT_FALSE(shown.follow("pen"));
  EXPECT_EQ(shown.shown(), "rect-fill");

  // One object serves three gestures, each opened with begin. What an earlier gesture passed over
  // must not leak into the next, or the final plain click would close the strip.
  GroupPress press;
  press.begin();
  press.moveOver("ellipse");
  EXPECT_EQ(press.hot(), "ellipse");
  auto r = press.end("ellipse");
  EXPECT_EQ(r.choose, "ellipse");
  EXPECT_TRUE(r.closeStrip);

  press.begin();
  press.moveOver("rect");
  press.moveOver(std::nullopt);
  r = press.end(std::nullopt);
  EXPECT_FALSE(r.choose);
  EXPECT_TRUE(r.closeStrip);  // passed over the strip, let go elsewhere

  press.begin();
  r = press.end(std::nullopt);
  EXPECT_FALSE(r.closeStrip);  // a plain click leaves the strip open
}

TEST(DockRules, NewListsComeToTheFrontAndGoneOnesFallBack) {
  using Keys = std::vector<std::string>;
  struct Case {
    Keys before, now;
    // The wanted key is empty only when no list remains. A newly added key wins even if the active
    // one is still there; if the active one has gone, the choice falls to "layers", not to its
    // neighbour.
    std::optional<std::string> active, want;
  };
  const Case cases[] = {
      {{"layers"}, {"layers", "selection"}, "layers", "selection"},
      {{"layers", "selection"}, {"layers"}, "selection", "layers"},
      {{"layers", "slice"}, {"layers", "slice", "deformer"}, "layers", "deformer"},
      {{"layers", "slice", "deformer"}, {"layers", "deformer"}, "slice", "layers"},
      {{"layers", "slice"}, {"layers", "slice"}, "slice", "slice"},
      {{"layers"}, {}, "layers", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(nextDockKey(c.before, c.now, c.active), c.want);
  EXPECT_EQ(dockKeys({}), Keys{"layers"});
  EXPECT_EQ(dockKeys({.hasLiveSelection = true, .hasDeformers = true}),
            (Keys{"layers", "selection", "deformer"}));
}

TEST(DockRules, StaleMasksModesThumbsAndSliceFields) {
  // A mask of the right cell count but the other shape no longer fits.
  EXPECT_FALSE(savedSelectionStale({512, 32, 16}, 32, 16));
  EXPECT_TRUE(savedSelectionStale({512, 32, 16}, 16, 32));
  EXPECT_TRUE(savedSelectionStale({512, 32, 16}, 32, 17));
  // Width and height match, but 500 cells cannot fill 32 x 16 = 512, so the count is checked as
  // well as the shape.
  EXPECT_TRUE(savedSelectionStale({500, 32, 16}, 32, 16));

  // Each flag has its own meaning alone, add for the first and subtract for the second; both
  // together make a third mode.
  EXPECT_EQ(selectionLoadMode(true, true), "intersect");
  EXPECT_EQ(selectionLoadMode(true, false), "add");
  EXPECT_EQ(selectionLoadMode(false, true), "subtract");
  EXPECT_EQ(selectionLoadMode(false, false), "new");

  // The longer side becomes 30 and the other keeps the ratio: 16 * 30 / 32 = 15. Small masks are
  // enlarged, and 1000 x 1 would give 0.03, so the height is held at 1.
  EXPECT_EQ(maskThumbSize(32, 16).width, 30);
  EXPECT_EQ(maskThumbSize(32, 16).height, 15);
  EXPECT_EQ(maskThumbSize(1, 1).width, 30);
  EXPECT_EQ(maskThumbSize(1000, 1).height, 1);

  // The whole text must be one integer, apart from spaces around it: "12.5" and "1e2" are refused,
  // not cut to 12 or 1. The last value exceeds a 32-bit int and gives no value instead of
  // wrapping.
  const std::pair<const char*, std::optional<int>> fields[] = {
      {"12", 12}, {"0", 0},  {"-4", -4},  {" 7 ", 7},         {"12.5", {}},
      {"", {}},   {"-", {}}, {"1e2", {}}, {"99999999999", {}}};
  for (const auto& [text, want] : fields) EXPECT_EQ(sliceFieldValue(text), want) << text;

  EXPECT_EQ(deformerKindKey("bezierMesh"), "deform.kindBezier");
  // An unknown kind gives an empty key, not the kind's own name.
  EXPECT_EQ(deformerKindKey("spiral"), "");
}

}  // namespace
}  // namespace zek
