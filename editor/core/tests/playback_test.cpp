/*
 * Tests the timing side of the editor: which frame follows during playback, where the frame
 * navigation lands, how colour ramps cycle over time, and the zoom a floating view starts with.
 * The functions get the index, heading or time as an argument and return the result, so the cases
 * need no clock or player. In ping-pong playback the caller has to pass the returned heading into
 * the next call.
 */
#include "core/animation/playback.hpp"

#include <gtest/gtest.h>

#include "core/animation/color_cycling.hpp"
#include "core/model/new_document.hpp"
#include "core/view/float_zoom.hpp"

namespace zek {
namespace {

TEST(Playback, NextFrameInsideAndOutsideTheLoop) {
  const FrameRange r{2, 5};
  // Both ends of the range belong to the loop. Ping-pong flips its heading at an end and steps
  // away at once: from 5 heading up it goes to 4 heading down, so the end frame is not shown
  // twice. Forward and reverse hand the heading back as it came. Without a range the direction
  // "reverse" has no effect.
  struct Case {
    const char* name;
    int index;
    std::optional<FrameRange> range;
    const char* direction;
    int heading;
    PlaybackStep expected;
  } cases[] = {
      {"forward wraps at the range end", 5, r, "forward", 1, {2, 1}},
      {"forward from outside enters at the start", 7, r, "forward", 1, {2, 1}},
      {"forward inside steps on", 3, r, "forward", 1, {4, 1}},
      {"reverse from the start jumps to the end", 2, r, "reverse", 1, {5, 1}},
      {"reverse steps back", 4, r, "reverse", 1, {3, 1}},
      {"reverse from outside enters at the end", 9, r, "reverse", -1, {5, -1}},
      {"pingpong turns at the end", 5, r, "pingpong", 1, {4, -1}},
      {"pingpong turns at the start", 2, r, "pingpong", -1, {3, 1}},
      {"pingpong from outside restarts forward", 0, r, "pingpong", -1, {2, 1}},
      {"pingpong on one frame stays", 3, FrameRange{3, 3}, "pingpong", 1, {3, 1}},
      {"reverse without a range plays forward", 4, std::nullopt, "reverse", 1, {0, 1}},
      {"no range wraps the timeline", 2, std::nullopt, "forward", 1, {3, 1}},
  };
  for (const auto& c : cases) {
    const auto step = nextPlaybackFrame(c.index, 5, c.range, c.direction, c.heading);
    EXPECT_EQ(step.next, c.expected.next) << c.name;
    EXPECT_EQ(step.pingpongDir, c.expected.pingpongDir) << c.name;
  }
  // A timeline without frames gives frame 0.
  EXPECT_EQ(nextPlaybackFrame(0, 0, std::nullopt, "forward", 1).next, 0);
}

TEST(Playback, NavigateWrapsInsideTheBounds) {
  const FrameRange r{2, 5};
  // The range bounds the movement just while the current frame is inside it. From 7, outside 2 to
  // 5, "next" goes to 8 and "first" to 0; from 9 the whole timeline of ten frames wraps. The
  // action "back" steps to the previous frame, as "prev" does.
  struct Case {
    int index;
    std::optional<FrameRange> range;
    const char* action;
    int expected;
  } cases[] = {
      {5, r, "next", 2},  {2, r, "prev", 5},
      {3, r, "first", 2}, {3, r, "last", 5},
      {7, r, "next", 8},  {9, r, "next", 0},
      {0, r, "prev", 9},  {7, r, "first", 0},
      {4, r, "back", 3},  {0, std::nullopt, "last", 9},
  };
  for (const auto& c : cases)
    EXPECT_EQ(navigateFrame(c.index, 10, c.range, c.action), c.expected)
        << c.index << " " << c.action;
  // With no frames there is nowhere to go, and the index comes back unchanged.
  EXPECT_EQ(navigateFrame(3, 0, std::nullopt, "next"), 3);
}

TEST(ColorCycling, PhasesByDirection) {
  auto phases = [](const char* direction, int n) {
    std::vector<int> out;
    // Times are taken in the middle of each 100 ms step, away from the boundaries. Ping-pong over
    // 4 places repeats after 6 steps, because the two end places are shown once per round.
    for (int t = 0; t < 7; ++t) out.push_back(cyclePhase({100, direction, true}, n, t * 100 + 50));
    return out;
  };
  EXPECT_EQ(phases("pingpong", 4), (std::vector<int>{0, 1, 2, 3, 2, 1, 0}));
  EXPECT_EQ(phases("reverse", 4), (std::vector<int>{0, 3, 2, 1, 0, 3, 2}));
  EXPECT_EQ(phases("forward", 3), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  // A time before the start holds phase 0 and does not count backwards; a ramp of one place has no
  // other phase.
  EXPECT_EQ(cyclePhase({100, "forward", true}, 3, -500), 0);
  EXPECT_EQ(cyclePhase({100, "forward", true}, 1, 500), 0);
}

TEST(ColorCycling, OnlyEnabledRampsInsideThePaletteCycle) {
  Document doc = newDocument(4, 4);
  // The last valid index is 3, which puts the 4 in ramp-c out of the palette.
  doc.palette.colors = {0, 0xff0000ff, 0x00ff00ff, 0x0000ffff};
  EXPECT_FALSE(hasCyclingRamps(doc));
  doc.ramps.push_back({"ramp-a", "a", {1, 2, 3}, RampCycle{100, "forward", false}});
  doc.ramps.push_back({"ramp-b", "b", {1}, RampCycle{100, "forward", true}});
  doc.ramps.push_back({"ramp-c", "c", {2, 4}, RampCycle{100, "forward", true}});
  EXPECT_FALSE(hasCyclingRamps(doc)) << "disabled, one index, index beyond the palette";
  // The three unusable ramps are still in the document, so one usable ramp is enough to turn the
  // answer.
  doc.ramps.push_back({"ramp-d", "d", {2, 3}, RampCycle{100, "pingpong", true}});
  EXPECT_TRUE(hasCyclingRamps(doc));
}

TEST(ColorCycling, ColoursMoveAlongTheirRampsAndTheNextStep) {
  Document doc = newDocument(4, 4);
  doc.palette.colors = {0, 0x110000ff, 0x220000ff, 0x330000ff, 0x440000ff};
  // Without cycling ramps there is no colour list at all, and the wait falls back to 1000 ms.
  EXPECT_FALSE(cycledColors(doc, 0).has_value());
  EXPECT_EQ(nextCycleChangeMs(doc, 0), 1000);
  doc.ramps.push_back({"ramp-a", "a", {1, 2, 3}, RampCycle{150, "forward", true}});
  doc.ramps.push_back({"ramp-b", "b", {3, 4}, RampCycle{400, "forward", true}});
  using Colors = std::vector<ColorValue>;
  // At time 0 each ramp is in phase 0, so the list exists but equals the base palette. Ramps read
  // their colours from that base, not from one another's results: at 400 ms slot 4 gets the base
  // colour of 3, although ramp a has moved slot 3 on.
  EXPECT_EQ(*cycledColors(doc, 0), doc.palette.colors);
  // At 160 ms ramp a has moved one place: slot j shows base colour j − 1.
  EXPECT_EQ(*cycledColors(doc, 160), (Colors{0, 0x330000ff, 0x110000ff, 0x220000ff, 0x440000ff}));
  // At 400 ms ramp b swaps its two slots and, being later, decides slot 3.
  EXPECT_EQ(*cycledColors(doc, 400), (Colors{0, 0x220000ff, 0x330000ff, 0x440000ff, 0x330000ff}));
  // The wait is the shortest over the ramps. At 290 ms, ramp a changes next at 300, before ramp b
  // at 400, which leaves 10. At 399.5 the remaining half millisecond is raised to 1, so a timer is
  // never set to zero.
  EXPECT_EQ(nextCycleChangeMs(doc, 0), 150);
  EXPECT_EQ(nextCycleChangeMs(doc, 290), 10);
  EXPECT_EQ(nextCycleChangeMs(doc, 399.5), 1) << "at least 1 ms";
}

TEST(FloatZoom, StartingZooms) {
  // The document zoom is a whole number, from 1 for large canvases up to 20 for tiny ones. The
  // image zoom never enlarges: the numbers fit 320 divided by the longer side, so 640 gives 0.5,
  // held between 0.05 and 1. The 0 × 0 case must give usable zooms too.
  struct Case {
    int w, h;
    int doc;
    double image;
  } cases[] = {
      {32, 32, 4, 1},        {200, 100, 1, 1}, {5, 3, 20, 1},      {1000, 10, 1, 0.32},
      {9000, 9000, 1, 0.05}, {0, 0, 20, 1},    {640, 480, 1, 0.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(defaultDocFloatZoom(c.w, c.h), c.doc) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(defaultImageFloatZoom(c.w, c.h), c.image) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace zek
