/*
 * A selection is an ordered set of pixels, and these tests hold it to that through direct adds,
 * packed appends, text keys and the operations that combine selections. Order is part of each
 * expected list. An empty result from combining or complementing is reported as no selection at
 * all, so callers have a single form of "nothing selected" to handle.
 */
#include <gtest/gtest.h>

#include "core/selection/combine.hpp"
#include "core/selection/selection.hpp"

namespace zek {
namespace {

// Built through add, so the points keep the order given here.
Selection sel(std::initializer_list<PixelPoint> pts) {
  Selection s;
  for (auto p : pts) s.add(p.x, p.y);
  return s;
}

// No selection and an empty one both come out as an empty list, so a test that must tell them
// apart has to look at the optional itself.
std::vector<PixelPoint> pts(const std::optional<Selection>& s) {
  return s ? s->points() : std::vector<PixelPoint>{};
}

TEST(Selection, KeepsInsertionOrderAndDropsRepeats) {
  Selection s;
  EXPECT_TRUE(s.add(3, 1));
  EXPECT_TRUE(s.add(-2, 0));
  EXPECT_TRUE(s.add(0, 0));
  EXPECT_FALSE(s.add(3, 1));
  EXPECT_EQ(s.keys(), (std::vector<std::string>{"3,1", "-2,0", "0,0"}));
  EXPECT_TRUE(s.contains(-2, 0));
  EXPECT_FALSE(s.contains(0, -2));
}

// Appending takes a packed key and reports nothing back, yet later lookups must still find those
// pixels. The final size of 3 is the two appended pixels plus 5,5, with the repeated 2,1 refused.
TEST(Selection, LookupsWorkAfterDistinctAppends) {
  Selection s;
  s.appendDistinct(Selection::pack(1, 2));
  s.appendDistinct(Selection::pack(2, 1));
  EXPECT_TRUE(s.contains(1, 2));
  EXPECT_FALSE(s.add(2, 1));
  EXPECT_TRUE(s.add(5, 5));
  EXPECT_EQ(s.size(), 3u);
}

// A coordinate may be written with a fraction as long as its value is whole, so "2.0,4" parses and
// "1.5,2" does not. When building from a list, bad and repeated keys are skipped without failing
// the rest.
TEST(Selection, TextKeysAtTheBoundary) {
  struct Case {
    std::string key;
    bool ok;
    int x, y;
  };
  const Case cases[] = {
      {"3,7", true, 3, 7},    {"-1,0", true, -1, 0}, {"2.0,4", true, 2, 4}, {"1,a", false, 0, 0},
      {"1.5,2", false, 0, 0}, {"12", false, 0, 0},   {",3", false, 0, 0},   {"1,2,3", false, 0, 0},
  };
  for (const auto& c : cases) {
    int x = 0, y = 0;
    EXPECT_EQ(Selection::parseKey(c.key, x, y), c.ok) << c.key;
    if (c.ok) {
      EXPECT_EQ((PixelPoint{x, y}), (PixelPoint{c.x, c.y})) << c.key;
    }
  }
  const auto s = Selection::fromKeys({"4,4", "bad", "1,1", "4,4"});
  EXPECT_EQ(s.keys(), (std::vector<std::string>{"4,4", "1,1"}));
}

// Results follow the order of the current selection, with added pixels after it: a and b share 1,1
// and 3,1, and intersecting gives them in a's order although b lists 3,1 first.
TEST(CombineSelection, ModesOverNoneAndSets) {
  const auto a = sel({{1, 1}, {2, 1}, {3, 1}});
  const auto b = sel({{3, 1}, {0, 0}, {1, 1}});
  struct Case {
    const char* name;
    std::optional<Selection> current;
    Selection next;
    SelectionMode mode;
    std::vector<PixelPoint> want;
  };
  const Case cases[] = {
      {"subtract from none", std::nullopt, sel({{1, 1}}), SelectionMode::Subtract, {}},
      {"add to none", std::nullopt, sel({{1, 1}}), SelectionMode::Add, {{1, 1}}},
      {"intersect disjoint", sel({{0, 0}}), sel({{1, 1}}), SelectionMode::Intersect, {}},
      {"new replaces", a, b, SelectionMode::New, {{3, 1}, {0, 0}, {1, 1}}},
      {"new empty is none", a, Selection{}, SelectionMode::New, {}},
      {"add keeps current first", a, b, SelectionMode::Add, {{1, 1}, {2, 1}, {3, 1}, {0, 0}}},
      {"subtract", a, b, SelectionMode::Subtract, {{2, 1}}},
      {"subtract all", a, a, SelectionMode::Subtract, {}},
      {"intersect in current order", a, b, SelectionMode::Intersect, {{1, 1}, {3, 1}}},
  };
  for (const auto& c : cases) {
    const auto got = combineSelection(c.current, c.next, c.mode);
    // Checked apart from the points because pts() would hide a selection that is present but
    // empty.
    EXPECT_EQ(got.has_value(), !c.want.empty()) << c.name;
    EXPECT_EQ(pts(got), c.want) << c.name;
  }
}

// Each listed name must survive the trip to a mode and back, so a mode added to only one of the
// two conversions fails here.
TEST(CombineSelection, ModeNames) {
  for (auto name : selectionModeNames) {
    const auto mode = parseSelectionMode(name);
    ASSERT_TRUE(mode) << name;
    EXPECT_EQ(selectionModeName(*mode), name);
  }
  EXPECT_FALSE(parseSelectionMode("replace"));
}

// The result is clipped to the canvas. In the last case 5,5 lies outside the 2 x 1 canvas and both
// real pixels are selected, so nothing remains and there is no selection. Starting from none gives
// the whole canvas.
TEST(ComplementSelection, CoversTheRestRowByRow) {
  EXPECT_EQ(pts(complementSelection(sel({{1, 0}, {0, 1}}), 2, 2)),
            (std::vector<PixelPoint>{{0, 0}, {1, 1}}));
  EXPECT_EQ(pts(complementSelection(std::nullopt, 2, 1)),
            (std::vector<PixelPoint>{{0, 0}, {1, 0}}));
  EXPECT_FALSE(complementSelection(sel({{0, 0}, {1, 0}, {5, 5}}), 2, 1));
}

}  // namespace
}  // namespace zek
