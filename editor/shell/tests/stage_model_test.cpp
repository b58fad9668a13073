#include <gtest/gtest.h>

#include "shell/app/window_layout.hpp"
#include "shell/stage/stage_input.hpp"
#include "shell/stage/stage_model.hpp"

namespace zek {
namespace {

StageModel stage(int canvasW, int canvasH, double viewW, double viewH, int size = 16) {
  StageModel s;
  s.setCanvasSize(canvasW, canvasH);
  s.restore(size, std::nullopt);
  s.setVisibleSize(viewW, viewH);
  return s;
}

TEST(StageModel, PaddingLetsEveryCanvasPointReachTheCentre) {
  EXPECT_EQ(stagePadding(900, 700), (StagePoint{852, 652}));
  EXPECT_EQ(stagePadding(60, 30), (StagePoint{40, 40}));
  StageModel s = stage(32, 32, 900, 700);
  // Centred at the first width: the canvas centre lies at the view's centre.
  EXPECT_EQ(s.documentAt({450, 350}), (StagePoint{16, 16}));
  // The canvas corners can be scrolled to the centre.
  s.scrollTo({0, 0});
  EXPECT_LE(s.documentAt({450, 350}).x, 0);
  s.scrollTo({1e9, 1e9});
  EXPECT_GE(s.documentAt({450, 350}).x, 32);
}

TEST(StageModel, ZoomAtThePointerKeepsTheDocumentPointUnderIt) {
  struct Case {
    int from, to;
    StagePoint pointer;
  };
  for (const Case& c : {Case{16, 17, {120, 80}}, Case{16, 8, {700, 500}}, Case{3, 40, {440, 340}},
                        Case{40, 1, {450, 350}}}) {
    StageModel s = stage(32, 32, 900, 700, c.from);
    const StagePoint before = s.documentAt(c.pointer);
    s.setZoom(c.to, c.pointer, ZoomAnchorMode::Cursor);
    EXPECT_EQ(s.pixelSize(), c.to);
    EXPECT_NEAR(s.documentAt(c.pointer).x, before.x, 1e-9) << c.from << "->" << c.to;
    EXPECT_NEAR(s.documentAt(c.pointer).y, before.y, 1e-9);
  }
  // In view mode the centre stays put whatever the pointer.
  StageModel s = stage(32, 32, 900, 700);
  s.scrollBy(-100, 40);
  const StagePoint centre = s.documentAt({450, 350});
  s.setZoom(4, StagePoint{10, 10}, ZoomAnchorMode::View);
  EXPECT_NEAR(s.documentAt({450, 350}).x, centre.x, 1e-9);
  EXPECT_NEAR(s.documentAt({450, 350}).y, centre.y, 1e-9);
}

TEST(StageModel, StepsFitAndMarquee) {
  StageModel s = stage(32, 32, 900, 700, 39);
  s.zoomInStep();
  EXPECT_EQ(s.pixelSize(), 40);
  s.zoomInStep();
  EXPECT_EQ(s.pixelSize(), 40);
  s.restore(2, std::nullopt);
  s.zoomOutStep();
  EXPECT_EQ(s.pixelSize(), 1);
  // floor(min(820 / 32, 620 / 32)) = 19, centred.
  s.fit();
  EXPECT_EQ(s.pixelSize(), 19);
  EXPECT_EQ(s.documentAt({450, 350}), (StagePoint{16, 16}));
  // A marquee over the document rectangle 4..12 zooms to it with its centre in the middle.
  StageModel m = stage(32, 32, 900, 700, 10);
  const StagePoint pad = m.padding();
  const auto at = [&](double x, double y) {
    return StagePoint{pad.x + x * 10 - m.scroll().left, pad.y + y * 10 - m.scroll().top};
  };
  m.zoomToMarquee(at(4, 4), at(12, 12));
  EXPECT_EQ(m.pixelSize(), 40);
  EXPECT_NEAR(m.documentAt({450, 350}).x, 8, 1e-9);
}

TEST(StageModel, ResizeKeepsTheViewCentre) {
  StageModel s = stage(64, 64, 900, 700, 8);
  s.scrollBy(-120, 60);
  const StagePoint centre = s.documentAt({450, 350});
  s.setVisibleSize(600, 500);
  EXPECT_NEAR(s.documentAt({300, 250}).x, centre.x, 1e-9);
  EXPECT_NEAR(s.documentAt({300, 250}).y, centre.y, 1e-9);
}

TEST(StageWheel, ZoomsWithModOrSettingAndScrollsOtherwise) {
  StageWheel wheel;
  // Ctrl+wheel zooms in whole pixel sizes.
  WheelAnswer a = wheel.turn({0, -20, true, false}, 16, "scroll");
  ASSERT_TRUE(a.zoomTo);
  EXPECT_EQ(*a.zoomTo, 20);  // 16 · e^0.2 = 19.5
  // A plain wheel zooms when the setting says so.
  EXPECT_TRUE(wheel.turn({0, 100, false, false}, 20, "zoom").zoomTo);
  // Otherwise it scrolls, Shift turning vertical into horizontal, fractions kept.
  WheelAnswer s = wheel.turn({0, 10.5, false, true}, 16, "scroll");
  EXPECT_FALSE(s.zoomTo);
  EXPECT_EQ(s.scrollX, 10);
  EXPECT_EQ(s.scrollY, 0);
  EXPECT_EQ(wheel.turn({0.5, 0, false, false}, 16, "scroll").scrollX, 1);
}

TEST(PaneHandles, SizesStayInTheirBounds) {
  EXPECT_EQ(panelWidthFor(1280, 0), 640);
  EXPECT_EQ(panelWidthFor(1280, 1270), 200);
  EXPECT_EQ(panelWidthFor(1280, 1000), 280);
  // The dock grows only by what the panel stack gives up above 168 px.
  EXPECT_EQ(dockHeightFor(758, 100, 180, 300), 312);
  EXPECT_EQ(dockHeightFor(758, 500, 180, 300), 258);
  EXPECT_EQ(dockHeightFor(758, 790, 180, 300), 34);
  EXPECT_EQ(timelineHeightFor(800, 0, 60), 590);
  EXPECT_EQ(timelineHeightFor(800, 780, 60), 110);
}

TEST(FirstWindowSize, TheConfiguredSizeGrowsToAShareOfTheScreenAndStaysOnIt) {
  const struct {
    WindowSize available, expected;
  } cases[] = {
      {{1440, 900}, {1152, 765}},  // a laptop screen: 80 % by 85 %
      {{1024, 700}, {819, 600}},   // the configured height is more than the share
      {{800, 600}, {800, 600}},    // exactly the configured size
      {{640, 480}, {640, 480}},    // a small screen holds the window
      {{0, 0}, {800, 600}},        // no screen known
  };
  for (const auto& c : cases)
    EXPECT_EQ(firstWindowSize({800, 600}, c.available), c.expected)
        << c.available.width << "x" << c.available.height;
}

}  // namespace
}  // namespace zek
