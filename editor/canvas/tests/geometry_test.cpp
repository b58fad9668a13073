// The canvas's plain geometry: guide line sets, colour texts, cell outlines, lassos, snapped
// lines and slice handles.
#include <gtest/gtest.h>

#include "canvas/geometry/canvas_colors.hpp"
#include "canvas/geometry/cell_outline.hpp"
#include "canvas/geometry/guide_lines.hpp"
#include "canvas/geometry/snapped_line.hpp"
#include "canvas/input/canvas_gestures.hpp"
#include "canvas/view/reduced_motion.hpp"

namespace zek {
namespace {

TEST(GuideLines, GiveUpPastTheLineLimit) {
  struct Case {
    double w, h, tile, rw, rh;
    bool base, iso;
    std::size_t lines;
  };
  const Case cases[] = {
      {200, 200, 2, 8, 1, false, false, 3610},  // isometric guide: drawn
      {300, 300, 2, 8, 1, false, false, 0},     // 5410 lines: none at all
      {200, 200, 1, 0, 0, true, false, 398},    // base grid of 1: 199 + 199
      {32, 32, 16, 0, 0, true, false, 2},       // edges are not part of the grid
      {32, 32, 0.5, 0, 0, true, false, 0},      // a base below 1 draws nothing
      {0, 32, 16, 2, 1, false, false, 0},
  };
  for (const Case& c : cases) {
    const auto lines = c.base ? baseGridLines(c.w, c.h, c.tile, c.iso)
                              : isoGuideLines(c.w, c.h, c.tile, c.rw, c.rh);
    EXPECT_EQ(lines.size(), c.lines) << c.w << "x" << c.h << " tile " << c.tile;
  }
  // Both isometric families cross the left edge at every multiple of the diamond height.
  const auto iso = isoGuideLines(64, 64, 16, 2, 1);
  const GuideLine& l = iso[iso.size() / 2];
  const double t = -l.x0 / (l.x1 - l.x0);
  EXPECT_NEAR(std::fmod(std::abs(l.y0 + t * (l.y1 - l.y0)), 8.0), 0.0, 1e-9);
}

TEST(CanvasColors, AlphaScalingAndSplitting) {
  EXPECT_EQ(scaleAlpha("#3f589652", 1), "#3f589652");
  EXPECT_EQ(scaleAlpha("#3f589652", 0.55 * 0.55), "#3f589619");  // round(82 · 0.3025) = 25
  EXPECT_EQ(scaleAlpha("#ffffff", 0.5), "#ffffff80");
  EXPECT_EQ(scaleAlpha("#ffffff", 2), "#ffffffff");
  EXPECT_EQ(splitColorText("#14141a4d"), (CanvasRgba{0x14, 0x14, 0x1a, 0x4d}));
  EXPECT_EQ(splitColorText("#5E78B4"), (CanvasRgba{0x5e, 0x78, 0xb4, 255}));
}

TEST(CellOutline, OneSegmentPerOpenSide) {
  const std::vector<PixelPoint> cells{{0, 0}, {1, 0}};
  const auto in = [](int x, int y) { return y == 0 && (x == 0 || x == 1); };
  const auto segments = cellOutline(cells, 8, in);
  ASSERT_EQ(segments.size(), 6u);
  EXPECT_EQ(segments[0], (GuideLine{0, 0.5, 8, 0.5}));        // top of the first cell
  EXPECT_EQ(segments.back(), (GuideLine{15.5, 0, 15.5, 8}));  // right of the second
}

TEST(Lasso, SelectsCellCentresInsideByEvenOdd) {
  // A triangle over a 4 × 4 canvas at D = 10 and a degenerate two-point lasso.
  const auto cells = lassoCells({{0, 0}, {38, 0}, {0, 38}}, 4, 4, 10);
  std::vector<PixelPoint> expected{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}};
  EXPECT_EQ(cells, expected);
  EXPECT_TRUE(lassoCells({{0, 0}, {40, 40}}, 4, 4, 10).empty());
}

TEST(SnappedLine, SnapsOnlyPlainLinesWithSnappingOn) {
  IsoSnapOptions on;
  on.on = true;
  // A 2:1 drag snaps to the stair with its run pattern; the constrain key keeps 45 degrees.
  const auto snapped = snappedLineGeometry("line", {0, 0}, {9, 4}, {}, on);
  EXPECT_EQ(snapped.corners, (ShapeCorners{0, 0, 8, 4}));
  EXPECT_EQ(snapped.pattern, (LinePattern{2}));
  EXPECT_EQ(snappedLineGeometry("line", {0, 0}, {8, 5}, {true, false}, on).pattern, std::nullopt);
  EXPECT_EQ(snappedLineGeometry("rect", {0, 0}, {8, 5}, {}, on).pattern, std::nullopt);
  EXPECT_EQ(snappedLineGeometry("line", {0, 0}, {8, 5}, {}, {}).corners,
            (ShapeCorners{0, 0, 8, 5}));
}

TEST(SliceHandles, ResizeNormalisesAcrossTheOppositeSide) {
  const Rect start{2, 2, 4, 3};  // right edge x = 5
  EXPECT_EQ(resizeSliceRect(start, "w", {8, 0}), (Rect{5, 2, 4, 3}));
  EXPECT_EQ(resizeSliceRect(start, "se", {2, 2}), (Rect{2, 2, 1, 1}));
  EXPECT_EQ(resizeSliceRect(start, "n", {0, 9}), (Rect{2, 4, 4, 6}));
  Slice slice;
  slice.x = 1, slice.y = 1, slice.w = 2, slice.h = 2;
  EXPECT_EQ(sliceHandleAt(slice, 10, 20, 16), "n");  // the centre top (20, 10), 6 px away
  EXPECT_EQ(sliceHandleAt(slice, 10, 10, 10), "nw");
  EXPECT_EQ(sliceHandleAt(slice, 10, 20, 20), std::nullopt);
}

TEST(ReducedMotion, ReadsTheGtkAnimationSetting) {
  EXPECT_TRUE(animationsOffIn("[Settings]\ngtk-enable-animations=false\n"));
  EXPECT_TRUE(animationsOffIn("[Settings]\ngtk-enable-animations = 0"));
  EXPECT_FALSE(animationsOffIn("[Settings]\ngtk-enable-animations=true\n"));
  EXPECT_FALSE(animationsOffIn("[Settings]\ngtk-theme-name=Adwaita\n"));
}

}  // namespace
}  // namespace zek
