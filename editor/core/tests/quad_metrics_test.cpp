// The free transform's quad: its numbers and the drags of its handles.
#include "core/editing/quad_metrics.hpp"
#include "core/editing/quad_handles.hpp"

#include <gtest/gtest.h>

namespace zek {
namespace {

// Corners run top left, top right, bottom right, bottom left with y growing downwards. Corner 2 is
// therefore opposite corner 0, and edge i joins corner i to the next one: 0 is the top, 1 the
// right, 2 the bottom.
Quad rect(double x, double y, double w, double h) {
  return {Point{x, y}, Point{x + w, y}, Point{x + w, y + h}, Point{x, y + h}};
}

// Uses EXPECT rather than ASSERT, so one wrong corner doesn't hide the others or the later rows of
// a table. The tolerance absorbs rounding, such as a quarter turn leaving a tiny residue where the
// expected corner has 0.
void expectQuad(const Quad& got, const Quad& want, const char* name) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << name << " corner " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << name << " corner " << i;
  }
}

TEST(QuadMetrics, PositionSizeAngleAndShape) {
  const QuadMetrics upright = quadMetrics(rect(2, 3, 10, 5));
  EXPECT_EQ(upright.x, 2);
  EXPECT_EQ(upright.y, 3);
  EXPECT_DOUBLE_EQ(upright.w, 10);
  EXPECT_DOUBLE_EQ(upright.h, 5);
  EXPECT_DOUBLE_EQ(upright.angle, 0);
  // A trapezoid: top 4, bottom 8 → mean 6; the angle follows the top edge.
  const Quad trapezoid{Point{2, 0}, Point{6, 0}, Point{8, 4}, Point{0, 4}};
  EXPECT_DOUBLE_EQ(quadMetrics(trapezoid).w, 6);
  EXPECT_FALSE(isParallelogram(trapezoid));
  EXPECT_TRUE(isParallelogram(rect(0, 0, 3, 3)));
  // The top edge, corner 0 to corner 1, points straight down the y axis, which counts as +90.
  const Quad turned{Point{0, 0}, Point{0, 10}, Point{-5, 10}, Point{-5, 0}};
  EXPECT_DOUBLE_EQ(quadMetrics(turned).angle, 90);
  // The top edge points along -x. The half turn has to come out as 180 and not as the equivalent
  // -180.
  const Quad flipped{Point{0, 0}, Point{-10, 0}, Point{-10, -5}, Point{0, -5}};
  EXPECT_DOUBLE_EQ(quadMetrics(flipped).angle, 180);
}

TEST(QuadMetrics, NumericEntry) {
  const Quad q = rect(0, 0, 10, 5);
  // An entry holds just the fields the user typed. With the ratio locked, width 20 doubles 10, so
  // the height goes from 5 to 10; typing both sizes overrides the lock. In the last row the move
  // comes first: the quad shifts to x 10..20, then turns about (10, 0), which carries corner 1
  // from (20, 0) to (0, 0).
  const struct {
    const char* name;
    TransformEntry entry;
    TransformEntryOptions options;
    Quad expected;
  } cases[] = {
      {"move", {.x = 4}, {}, rect(4, 0, 10, 5)},
      {"width with the ratio locked", {.w = 20}, {.lockRatio = true}, rect(0, 0, 20, 10)},
      {"height with the ratio locked", {.h = 10}, {.lockRatio = true}, rect(0, 0, 20, 10)},
      {"width alone", {.w = 20}, {}, rect(0, 0, 20, 5)},
      {"both sizes ignore the lock", {.w = 5, .h = 1}, {.lockRatio = true}, rect(0, 0, 5, 1)},
      {"a quarter turn about the pivot",
       {.angle = 90},
       {.pivot = {0, 0}},
       Quad{Point{0, 0}, Point{0, 10}, Point{-5, 10}, Point{-5, 0}}},
      {"move then turn about the unmoved pivot",
       {.x = 10, .angle = 180},
       {.pivot = {10, 0}},
       Quad{Point{10, 0}, Point{0, 0}, Point{0, -5}, Point{10, -5}}},
  };
  for (const auto& c : cases)
    expectQuad(applyTransformEntry(q, c.entry, c.options), c.expected, c.name);
  // The zero height is enough to block the scaling, although the width of 10 could be scaled to
  // 20.
  const Quad flat = rect(0, 0, 10, 0);
  expectQuad(applyTransformEntry(flat, {.w = 20}, {}), flat, "a flat quad keeps its size");
}

TEST(QuadMetrics, ScaleAgainstTheStartingQuad) {
  const Quad start = rect(0, 0, 10, 4);
  const QuadScale same = quadScalePercent(start, start);
  EXPECT_DOUBLE_EQ(same.w, 100);
  EXPECT_DOUBLE_EQ(same.h, 100);
  EXPECT_DOUBLE_EQ(same.angle, 0);
  // Only the sizes count, not the shift to (5, 5): 25 / 10 is 250 % and 2 / 4 is 50 %.
  const QuadScale grown = quadScalePercent(rect(5, 5, 25, 2), start);
  EXPECT_DOUBLE_EQ(grown.w, 250);
  EXPECT_DOUBLE_EQ(grown.h, 50);
  // A starting width of 0 can't be divided by, so the result falls back to 100.
  EXPECT_DOUBLE_EQ(quadScalePercent(start, rect(0, 0, 0, 0)).w, 100);
}

TEST(QuadHandles, FactorsSnapWithinEightPercent) {
  // The tolerance is a share of the target, not a fixed distance: 8.6 is 7.5 % away from 8 and
  // snaps, while 2.17 is 8.5 % away from 2 and stays. The sign survives, and 0 stays 0.
  const struct {
    double in, out;
  } cases[] = {{1.95, 2},    {1.5, 1.5}, {0.26, 0.25}, {-1.03, -1}, {0.53, 0.5},
               {2.17, 2.17}, {8.6, 8},   {9, 9},       {0, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(snapFactor(c.in), c.out) << c.in;
}

// Every drag starts from the 10 × 10 square at the origin.
TEST(QuadHandles, CornerDrags) {
  const Quad q = rect(0, 0, 10, 10);
  const HandleModifiers plain{}, shift{.shift = true}, alt{.alt = true};
  const HandleModifiers cmd{.cmd = true}, cmdAlt{.alt = true, .cmd = true};
  const HandleModifiers perspective{.shift = true, .alt = true, .cmd = true};
  const Point centre{5, 5};
  // A plain drag scales about the opposite corner by the pointer's projection on the diagonal:
  // (15, 5) projects to (10, 10), a factor of 1, so nothing changes. Corner 0 dragged to (-10,
  // -10) lies 20 from its anchor (10, 10) on each axis, a factor of 2. With alt the distances are
  // taken from the pivot, (15 - 5) / (10 - 5) = 2; a pivot on the dragged corner makes that
  // distance 0, and the quad stays.
  const struct {
    const char* name;
    int corner;
    Point pointer;
    HandleModifiers mods;
    Point pivot;
    Quad expected;
  } cases[] = {
      {"1.95 snaps to 2", 2, {19.5, 19.5}, plain, centre, rect(0, 0, 20, 20)},
      {"1.5 stays", 2, {15, 15}, plain, centre, rect(0, 0, 15, 15)},
      {"0.26 snaps to a quarter", 2, {2.6, 2.6}, plain, centre, rect(0, 0, 2.5, 2.5)},
      {"-1.03 mirrors about the anchor",
       2,
       {-10.3, -10.3},
       plain,
       centre,
       Quad{Point{0, 0}, Point{-10, 0}, Point{-10, -10}, Point{0, -10}}},
      {"across the anchor-corner line", 2, {15, 5}, plain, centre, q},
      {"the other corner uses its own opposite",
       0,
       {-10, -10},
       plain,
       centre,
       rect(-10, -10, 20, 20)},
      {"shift frees the proportions", 2, {20, 10}, shift, centre, rect(0, 0, 20, 10)},
      {"alt scales about the pivot", 2, {15, 15}, alt, centre, rect(-5, -5, 20, 20)},
      {"a pivot on the dragged corner", 2, {15, 15}, alt, {10, 10}, q},
      {"command moves one corner",
       2,
       {12, 13},
       cmd,
       centre,
       Quad{Point{0, 0}, Point{10, 0}, Point{12, 13}, Point{0, 10}}},
      {"command+alt moves the opposite corner back",
       2,
       {12, 13},
       cmdAlt,
       centre,
       Quad{Point{-2, -3}, Point{10, 0}, Point{12, 13}, Point{0, 10}}},
      {"perspective along the bottom edge",
       2,
       {13, 11},
       perspective,
       centre,
       Quad{Point{0, 0}, Point{10, 0}, Point{13, 10}, Point{-3, 10}}},
      {"perspective along the right edge",
       2,
       {11, 7},
       perspective,
       centre,
       Quad{Point{0, 0}, Point{10, 3}, Point{10, 7}, Point{0, 10}}},
  };
  // Perspective keeps the larger component of the drag and mirrors it on the neighbouring corner.
  // From (10, 10) to (13, 11) the offset is (3, 1), so corner 2 moves by +3 and corner 3 by -3
  // along the bottom edge.
  for (const auto& c : cases)
    expectQuad(dragCorner(q, c.corner, c.pointer, c.mods, c.pivot), c.expected, c.name);
  // Corners 0 and 1 coincide, so the edge between them has no length to take a direction from.
  const Quad flat{Point{0, 0}, Point{0, 0}, Point{10, 10}, Point{0, 10}};
  expectQuad(distortCorner(flat, 0, {3, 3}, perspective), flat, "no edge direction");
}

TEST(QuadHandles, EdgeDrags) {
  const Quad q = rect(0, 0, 10, 10);
  const HandleModifiers plain{}, alt{.alt = true}, cmd{.cmd = true};
  const HandleModifiers cmdShift{.shift = true, .cmd = true}, cmdAlt{.alt = true, .cmd = true};
  // Only the part of the drag across the edge scales: with the right edge at (20, 7) the 7 is
  // ignored. A command drag moves the edge by the offset from its midpoint, here (8, -4) - (5, 0)
  // = (3, -4). Shift keeps just the 3 along the edge, and alt gives the opposite edge (-3, 4).
  const struct {
    const char* name;
    int edge;
    Point pointer;
    HandleModifiers mods;
    Quad expected;
  } cases[] = {
      {"the right edge doubles the width", 1, {20, 7}, plain, rect(0, 0, 20, 10)},
      {"1.96 across the edge snaps to 2", 2, {3, 19.6}, plain, rect(0, 0, 10, 20)},
      {"alt scales from the pivot", 1, {15, 0}, alt, rect(-5, 0, 20, 10)},
      {"command shears",
       0,
       {8, -4},
       cmd,
       Quad{Point{3, -4}, Point{13, -4}, Point{10, 10}, Point{0, 10}}},
      {"command+shift shears sideways only",
       0,
       {8, -4},
       cmdShift,
       Quad{Point{3, 0}, Point{13, 0}, Point{10, 10}, Point{0, 10}}},
      {"command+alt moves the opposite edge back",
       0,
       {8, -4},
       cmdAlt,
       Quad{Point{3, -4}, Point{13, -4}, Point{7, 14}, Point{-3, 14}}},
  };
  for (const auto& c : cases)
    expectQuad(dragEdge(q, c.edge, c.pointer, c.mods, {5, 5}), c.expected, c.name);
  // Corners 0 and 3 meet at (0, 5), so edge 3, opposite the dragged edge 1, has no length and the
  // quad must come back unchanged.
  const Quad wedge{Point{0, 5}, Point{10, 0}, Point{10, 10}, Point{0, 5}};
  expectQuad(dragEdge(wedge, 1, {20, 5}, plain, {5, 5}), wedge, "a collapsed opposite edge");
}

}  // namespace
}  // namespace zek
