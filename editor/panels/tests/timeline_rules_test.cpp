/*
 * Checks the timeline's arithmetic through plain function calls, without widgets or events. Frames
 * count from 0 and ranges include both ends. Frames and collapsed tags become columns 40 px wide,
 * and gaps, jumps and drawn ranges are worked out in those units. Cel ranges are kept by frame id
 * and turned back into indices against the current frames, so they survive deletions elsewhere.
 */
#include <gtest/gtest.h>

#include "core/model/cels.hpp"
#include "panels/timeline/cel_rules.hpp"
#include "panels/timeline/timeline_columns.hpp"

namespace zek::timeline {
namespace {

TagRow tag(const char* id, int from, int to) {
  TagRow t;
  t.id = id;
  t.name = id;
  t.from = from;
  t.to = to;
  return t;
}

// Ids follow the starting index from f0, so after a deletion an id still tells where its frame
// began.
std::vector<Frame> frames(int n) {
  std::vector<Frame> out;
  for (int i = 0; i < n; ++i) out.push_back(Frame{"f" + std::to_string(i), 100});
  return out;
}

// Gap g lies before frame g; the gap numbered as the frame count lies after the last frame.
std::vector<int> gapIndices(const std::vector<FrameGap>& gaps) {
  std::vector<int> out;
  for (const FrameGap& g : gaps) out.push_back(g.g);
  return out;
}

TEST(TimelineColumns, CollapsedTagsFoldRunsIntoOneColumn) {
  // Tags t1 1–2 and t2 3 are adjacent: frames 1–3 form one column labelled with t1.
  const std::vector<TagRow> tags{tag("t1", 1, 2), tag("t2", 3, 3), tag("open", 4, 5)};
  const auto cols = timelineColumns(7, tags, {"t1", "t2"});
  ASSERT_EQ(cols.size(), 5u);
  EXPECT_EQ(cols[0], (TimelineColumn{false, 0, -1, 0, 0}));
  // The third value is the index of t1 in tags. Unfolded columns have -1 there, even frame 4,
  // which lies in the tag "open".
  EXPECT_EQ(cols[1], (TimelineColumn{true, 1, 0, 1, 3}));
  EXPECT_EQ(cols[2], (TimelineColumn{false, 4, -1, 4, 4}));
  EXPECT_EQ(columnSpan(cols, 2, 4), (ColumnSpan{1, 2}));
  EXPECT_EQ(columnSpan(cols, 9, 9), std::nullopt);
  EXPECT_EQ(columnOfFrame(cols, 6), 4);
  // No gap inside the collapsed column, one after the last column.
  const auto gaps = frameGaps(cols, 7);
  EXPECT_EQ(gapIndices(gaps), (std::vector<int>{0, 1, 4, 5, 6, 7}));
  // The third gap is gap 4, with two columns of 40 px before it.
  EXPECT_EQ(gaps[2].x, 80);
  EXPECT_TRUE(timelineColumns(0, tags, {}).empty());
}

TEST(TimelineColumns, AllowedGapsNeverCutATagOutsideTheBlock) {
  const auto gaps = frameGaps(timelineColumns(8, {}, {}), 8);
  const std::vector<TagRow> tags{tag("a", 2, 4)};
  struct Case {
    int from, to;
    std::vector<int> want;
  };
  const Case cases[] = {
      {0, 0, {0, 1, 2, 5, 6, 7, 8}},        // gaps 3 and 4 lie inside the tag
      {2, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8}},  // the tag is wholly inside the block
      {3, 5, {0, 1, 2, 5, 6, 7, 8}},        // the block cuts the tag: its inner gaps stay barred
  };
  for (const Case& c : cases)
    EXPECT_EQ(gapIndices(allowedGaps(gaps, tags, c.from, c.to)), c.want) << c.from << ".." << c.to;
  // Nearest gap, ties to the left; none without gaps.
  EXPECT_EQ(nearestGap(gaps, 61)->g, 2);
  EXPECT_EQ(nearestGap(gaps, 59)->g, 1);
  EXPECT_EQ(nearestGap(gaps, 60)->g, 1);  // 20 px from gap 1 (x 40) and gap 2 (x 80): the left one
  EXPECT_EQ(nearestGap({}, 10), std::nullopt);
  // The block's own edges do not move it.
  EXPECT_FALSE(gapMovesBlock(2, 2, 4));
  // The right edge of block 2 to 4 is gap 5, one past its last frame.
  EXPECT_FALSE(gapMovesBlock(5, 2, 4));
  EXPECT_TRUE(gapMovesBlock(1, 2, 4));
  EXPECT_TRUE(gapMovesBlock(6, 2, 4));
}

TEST(TimelineColumns, TagLanes) {
  struct Case {
    std::vector<TagRow> tags;
    std::vector<int> lanes;
    int count;
  };
  const Case cases[] = {
      {{tag("a", 0, 3), tag("b", 2, 5)}, {0, 1}, 2},                     // overlapping: two lanes
      {{tag("a", 0, 1), tag("b", 2, 3)}, {0, 0}, 1},                     // one after the other
      {{tag("short", 0, 1), tag("long", 0, 4)}, {1, 0}, 2},              // same start: longer first
      {{tag("a", 0, 1), tag("b", 1, 2), tag("c", 2, 3)}, {0, 1, 0}, 2},  // touching ends overlap
  };
  for (const Case& c : cases) {
    // Lanes are listed in the order of the tags given: "short" comes first but has lane 1. In the
    // last case c takes lane 0 again, because a ended at frame 1.
    const TagLanes got = tagLanes(c.tags);
    EXPECT_EQ(got.lane, c.lanes);
    EXPECT_EQ(got.count, c.count);
  }
  EXPECT_EQ(tagAreaHeight(0), 0);
  EXPECT_EQ(tagAreaHeight(2), 35);
  const std::vector<TagRow> tags{tag("a", 0, 1), tag("b", 2, 4)};
  // Both ends must match the range: 2 to 3 covers just part of b and gives -1.
  EXPECT_EQ(activeTag(tags, 2, 4), 1);
  EXPECT_EQ(activeTag(tags, 2, 3), -1);
  EXPECT_EQ(activeTag(tags, std::nullopt, std::nullopt), -1);
}

TEST(TimelineColumns, DrawnColumnsAndRowsFollowTheViewport) {
  EXPECT_TRUE(drawnColumns(0, 0, 500, 186).empty());
  // With a width of 0 the first 60 columns are drawn, or as many as there are.
  EXPECT_EQ(drawnColumns(256, 0, 0, 186), (DrawnRange{0, 59}));  // not measured yet
  EXPECT_EQ(drawnColumns(20, 0, 0, 186), (DrawnRange{0, 19}));
  // 400 px of columns from the start: columns 0..10, plus the overscan past the end.
  EXPECT_EQ(drawnColumns(256, 186, 400, 186), (DrawnRange{0, 14}));
  // 4000 px past the 186 px lead is column 100 and the view ends at 110; four more on each side
  // give 96 and 114.
  EXPECT_EQ(drawnColumns(256, 186 + 4000, 400, 186), (DrawnRange{96, 114}));
  EXPECT_EQ(drawnColumns(100, 186 + 4000, 400, 186), (DrawnRange{96, 99}));
  EXPECT_EQ(drawnRows(64, 0, 0, 72), (DrawnRange{0, 39}));
  // A partly shown row counts: (200 - 72) / 38 is about 3.4, rounded up to 4, and the overscan
  // makes it 8.
  EXPECT_EQ(drawnRows(64, 0, 200, 72), (DrawnRange{0, 8}));
  EXPECT_EQ(drawnRows(64, 72 + 38 * 20, 190, 72), (DrawnRange{16, 29}));
  EXPECT_TRUE(drawnRows(0, 0, 100, 0).empty());
}

TEST(TimelineColumns, TagJumpKeepsOneColumnBeforeTheTag) {
  // With "first" folded, its one column and frames 4 and 5 make three columns before "jump";
  // unfolded there are six. A tag at frame 0 has no column to keep before it, so its jump stays at
  // 0.
  const std::vector<TagRow> tags{tag("first", 0, 3), tag("jump", 6, 7)};
  // "first" collapsed counts one column; the jumped-to tag is expanded.
  EXPECT_EQ(tagJumpLeft(10, tags, {"first", "jump"}, 1), (3 - 1) * 40);
  EXPECT_EQ(tagJumpLeft(10, tags, {}, 1), 5 * 40);
  EXPECT_EQ(tagJumpLeft(10, tags, {}, 0), 0);
}

TEST(TimelineColumns, NumbersAndDurations) {
  // Shown numbers count from 1 and are padded to two digits, but not cut to them.
  EXPECT_EQ(frameNumber(0), "01");
  EXPECT_EQ(frameNumber(9), "10");
  EXPECT_EQ(frameNumber(99), "100");
  EXPECT_EQ(frameRangeText(0, 11), "01\u201312");
  struct Case {
    const char* text;
    std::optional<int> want;
  };
  // Values are rounded and held between 10 and 10000, so 5 becomes 10. Yet 0, 0.4 and -5 are
  // refused rather than raised, like text that is not a plain number.
  const Case cases[] = {{"0", {}},        {"-5", {}},    {"abc", {}},   {"", {}},
                        {"12px", {}},     {"inf", {}},   {"0.4", {}},   {"5", 10},
                        {"20000", 10000}, {"99.6", 100}, {" 250 ", 250}};
  for (const Case& c : cases) EXPECT_EQ(parseDuration(c.text), c.want) << c.text;
}

TEST(CelRange, KeptByItsEndFramesAcrossFrameChanges) {
  auto fs = frames(6);
  // The ends may come in either order: 4 and 2 are kept as the ids f2 and f4.
  auto range = celRangeOf("L", fs, 4, 2);
  EXPECT_EQ(resolveCelRange(range, fs), (CelSpan{"L", 2, 4}));
  // A frame deleted before the range: it follows its frames.
  fs.erase(fs.begin());
  EXPECT_EQ(resolveCelRange(range, fs), (CelSpan{"L", 1, 3}));
  // A frame inside it deleted: the ends stay, the span shrinks.
  fs.erase(fs.begin() + 2);
  // The frames are now f1, f2, f4, f5, so the kept ends f2 and f4 sit at 1 and 2.
  EXPECT_EQ(resolveCelRange(range, fs), (CelSpan{"L", 1, 2}));
  // The last frames deleted: the range is gone instead of pointing past the end.
  fs.resize(2);
  EXPECT_EQ(resolveCelRange(range, fs), std::nullopt);
  EXPECT_EQ(celRangeOf("L", {}, 0, 0), std::nullopt);
  // An end past the last frame is held to it.
  EXPECT_EQ(celRangeOf("L", frames(3), 1, 9)->endFrameId, "f2");
  EXPECT_EQ(frameIdsOf(frames(4), 1, 2), (std::vector<EntityId>{"f1", "f2"}));
}

TEST(CelRange, PressPrecedenceAndSelectionModes) {
  struct Case {
    const char* what;
    CelPressContext context;
    CelPress want;
  };
  const Case cases[] = {
      {"command loads, even inside the range",
       {{true, false, false}, true, true, true},
       CelPress::LoadSelection},
      {"shift on the active row extends",
       {{false, true, false}, true, true, true},
       CelPress::ExtendFromActive},
      {"shift on another row selects",
       {{false, true, false}, false, true, false},
       CelPress::SelectRange},
      {"shift without an active frame",
       {{false, true, false}, true, false, false},
       CelPress::SelectRange},
      {"inside the range moves it", {{}, false, true, true}, CelPress::MoveRange},
      {"alt inside the range moves (copies)",
       {{false, false, true}, false, true, true},
       CelPress::MoveRange},
      {"elsewhere selects", {{}, true, true, false}, CelPress::SelectRange},
  };
  // A context holds command, shift and alt, then active row, active frame and inside the range.
  // Command beats shift, shift on the active row beats the range, and the range beats a plain
  // selection.
  for (const Case& c : cases) EXPECT_EQ(celPressAction(c.context), c.want) << c.what;
  using M = SelectionMode;
  EXPECT_EQ(selectionModeFromKeys({true, false, false}), M::New);
  EXPECT_EQ(selectionModeFromKeys({true, true, false}), M::Add);
  EXPECT_EQ(selectionModeFromKeys({true, false, true}), M::Subtract);
  EXPECT_EQ(selectionModeFromKeys({true, true, true}), M::Intersect);
  EXPECT_EQ(selectionModeFromKeys({false, true, true}), std::nullopt);
}

TEST(CelRange, DropsKeepThePressedCelUnderThePointer) {
  // The pressed cel is 3 - 2 = 1 into the range, so a pointer at 7 starts it at 6. At 0 the start
  // would be -1 and is held at 0.
  EXPECT_EQ(celDropStart(7, 3, 2), 6);
  EXPECT_EQ(celDropStart(0, 3, 2), 0);
  struct Case {
    DropLayers layers;
    bool copy, want;
  };
  // The first flag is for the layer the cels leave, the second for the one they land on. A move
  // needs both, a copy just the second.
  const Case allowed[] = {{{true, true}, false, true},
                          {{false, true}, false, false},
                          {{false, true}, true, true},
                          {{true, false}, true, false},
                          {{true, false}, false, false}};
  for (const Case& c : allowed) EXPECT_EQ(celDropAllowed(c.layers, c.copy), c.want);
  // A move that changes neither layer nor start sends nothing; a copy onto the same place does.
  EXPECT_FALSE(celDropSends(false, true, 2, 2));
  EXPECT_TRUE(celDropSends(true, true, 2, 2));
  EXPECT_TRUE(celDropSends(false, false, 2, 2));
  EXPECT_TRUE(celDropSends(false, true, 3, 2));
  // Cut at the last frame.
  EXPECT_EQ(spanAfterDrop("T", 8, 4, 10), (CelSpan{"T", 8, 9}));
}

TEST(CelMarkers, LinkBarsJoinNeighboursAndTweensKnowTheirPlace) {
  const auto fs = frames(6);
  const std::unordered_map<CelKey, std::string> links{{celKey("L", "f1"), "g0"},
                                                      {celKey("L", "f2"), "g0"},
                                                      {celKey("L", "f3"), "g1"},
                                                      {celKey("L", "f5"), "g0"}};
  // The flags are linked, joined to the left, joined to the right. f5 shares g0 with f2 but stands
  // alone, because a bar joins frames that are next to each other.
  EXPECT_EQ(linkBar(links, "L", fs, 1), (LinkBar{true, false, true}));
  EXPECT_EQ(linkBar(links, "L", fs, 2), (LinkBar{true, true, false}));
  EXPECT_EQ(linkBar(links, "L", fs, 3), (LinkBar{true, false, false}));
  EXPECT_EQ(linkBar(links, "L", fs, 5), (LinkBar{true, false, false}));
  EXPECT_EQ(linkBar(links, "L", fs, 0), LinkBar{});
  EXPECT_EQ(linkBar(links, "M", fs, 1), LinkBar{});

  TweenRow span;
  span.layerId = "L";
  span.frameIds = {"f0", "f1", "f2", "f3"};
  const TweenIndex index = tweenIndex({span});
  EXPECT_TRUE(index.at(celKey("L", "f0")).first());
  EXPECT_TRUE(index.at(celKey("L", "f3")).last());
  EXPECT_FALSE(index.at(celKey("L", "f2")).last());
  EXPECT_EQ(index.count(celKey("L", "f4")), 0u);
}

TEST(LayerColumnPopovers, PlacementAndOpacityDrag) {
  // The numbers below: the left edge is 500 + 20 - 268 = 252, the top under the anchor 100 + 16 +
  // 4 = 120, and above it 500 - 200 - 4 = 296.
  const PopoverSize window{800, 600};
  // Under the anchor, right edges aligned.
  EXPECT_EQ(outlinePopoverPlace({500, 100, 20, 16}, {268, 200}, window), (PixelPoint{252, 120}));
  // Near the bottom it opens above the anchor.
  EXPECT_EQ(outlinePopoverPlace({500, 500, 20, 16}, {268, 200}, window), (PixelPoint{252, 296}));
  // Held 6 px inside the window.
  EXPECT_EQ(outlinePopoverPlace({10, 100, 20, 16}, {268, 200}, window), (PixelPoint{6, 120}));
  // A height of 590 fits neither under nor above the anchor, so the top is held at 6.
  EXPECT_EQ(outlinePopoverPlace({500, 50, 20, 16}, {268, 590}, window), (PixelPoint{252, 6}));
  EXPECT_EQ(opacityPopoverPlace({100, 100}, window), (PixelPoint{100, 106}));
  EXPECT_EQ(opacityPopoverPlace({790, 500}, window), (PixelPoint{624, 354}));
  // 2 px are too few to start a drag, so there is no new value. With the last argument true a drag
  // is under way and 1 px counts. A pixel is one percent: 0.35 + 0.10 = 0.45.
  EXPECT_EQ(draggedOpacity(0.35, 2, false), std::nullopt);
  EXPECT_DOUBLE_EQ(*draggedOpacity(0.35, 10, false), 0.45);
  EXPECT_DOUBLE_EQ(*draggedOpacity(0.35, -1, true), 0.34);
}

}  // namespace
}  // namespace zek::timeline
