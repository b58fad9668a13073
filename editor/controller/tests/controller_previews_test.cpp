// The canvas previews: the picture the canvas draws while a transform, a wave or colour
// cycling runs, their loops on the scheduler, the tile rings and the colour-usage cells.
#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

// 4 × 1, layers "a" and "b", five frames; palette 1 red, 2 green, 3 blue.
class PreviewTest : public ControllerTest {
 protected:
  void SetUp() override {
    tab.doc().palette.colors = {0, 0xff0000ff, 0x00ff00ff, 0x0000ffff};
    services.clock = &clock;
    services.settings = &settings;
    c = std::make_unique<EditorController>(ControllerSetup{}, services);
    c->attachEditor(tab, CapturedDocView{"a", "f1", std::nullopt});
  }
  Bytes& px(const char* layer = "a", const char* frame = "f1") {
    return *getCel(tab.doc(), layer, frame)->pixels;
  }
  // The red byte of the shown pixel x.
  int shownRed(int x) { return (*c->compositePixels())[static_cast<std::size_t>(x) * 4]; }

  testing::FakeClock clock;
  testing::FakeSettings settings;
  ControllerServices services{scheduler, &store};
  DocumentEditor tab{makeDocument(4, 1, {imageLayer("a"), imageLayer("b")}, 5)};
  std::unique_ptr<EditorController> c;
};

TEST_F(PreviewTest, WavePosesFollowTheFrameDurationsAndStopWithTheSession) {
  const double durations[] = {100, 40, 10, 100, 100};
  for (std::size_t i = 0; i < 5; ++i) tab.doc().frames[i].durationMs = durations[i];
  px("a", "f1") = {1, 1, 1, 1};
  c->afterChange();
  ASSERT_TRUE(c->tweenSessionActions().beginTweenWaveSession("a", "f1", "f5"));
  std::vector<CompositePtr> shown;
  for (int wait : {100, 40, 20, 100, 100}) {
    shown.push_back(c->compositePixels());
    scheduler.advance(wait - 1);
    EXPECT_EQ(c->compositePixels(), shown.back()) << "still the pose of " << wait << " ms";
    scheduler.advance(1);
    EXPECT_NE(c->compositePixels(), shown.back()) << "the next pose after " << wait << " ms";
  }
  EXPECT_EQ(*c->compositePixels(), *shown.front()) << "pose 0 again";
  EXPECT_EQ(*c->view()->compositePixels, *shown.front()) << "pose 0 is the cel itself";
  EXPECT_EQ(px("a", "f1"), (Bytes{1, 1, 1, 1})) << "the preview never writes the cel";

  c->tweenSessionActions().cancelWaveSession();
  EXPECT_EQ(scheduler.timersPending(), 0u);
  scheduler.runPosted();
  EXPECT_EQ(c->compositePixels(), c->view()->compositePixels) << "cleared at the next turn";
}

TEST_F(PreviewTest, TheCyclePreviewWaitsForACycleAndGivesWayToATransform) {
  px() = {1, 2, 0, 0};
  tab.doc().ramps = {Ramp{"r", "r", {1, 2}, RampCycle{100, "forward", false}}};
  c->afterChange();
  c->toggleCyclePreview();
  EXPECT_TRUE(c->cyclePreview());
  EXPECT_EQ(c->compositePixels(), c->view()->compositePixels) << "no enabled cycle";
  EXPECT_EQ(scheduler.timersPending(), 0u);

  tab.doc().ramps[0].cycle->enabled = true;
  c->afterChange();  // what enabling the cycle does to the view
  EXPECT_EQ(shownRed(0), 255);
  clock.now = 100;
  scheduler.advance(100);
  EXPECT_EQ(shownRed(0), 0) << "the ramp moved one step";
  EXPECT_EQ(shownRed(1), 255);
  EXPECT_EQ(px(), (Bytes{1, 2, 0, 0}));

  ASSERT_TRUE(c->transformActions().beginTransform("freeTransform"));
  c->transformActions().armWarpCheckpoint();
  c->transformActions().setTransformCorners({{2, 0}, {4, 0}, {4, 1}, {2, 1}});
  EXPECT_EQ(shownRed(2), 255) << "the transform preview, in the document's colours";
  c->transformActions().cancelTransform();
  EXPECT_EQ(shownRed(1), 255) << "the cycle preview again";

  c->toggleCyclePreview();
  EXPECT_EQ(scheduler.timersPending(), 0u);
  EXPECT_EQ(c->compositePixels(), c->view()->compositePixels);
}

TEST_F(PreviewTest, TileRingsShowOnlyTheScopedLayers) {
  px("a") = {1, 0, 0, 0};
  px("b") = {0, 3, 0, 0};
  findLayer(tab.doc(), "b")->visible = false;
  tab.doc().tile = "x";
  c->afterChange();
  EXPECT_FALSE(c->view()->tileScopedPixels) << "scope all";
  settings.values["tile.scope"] = "layer";
  c->afterChange();
  c->setActiveLayer("b");
  ASSERT_TRUE(c->view()->tileScopedPixels);
  EXPECT_EQ(*c->view()->tileScopedPixels, Bytes(16, 0)) << "the hidden active layer draws nothing";
  c->setActiveLayer("a");
  EXPECT_EQ((*c->view()->tileScopedPixels)[0], 255) << "the rings follow the active layer";
  settings.values["tile.scope"] = "all";
  c->settingsChanged();
  EXPECT_FALSE(c->view()->tileScopedPixels) << "a changed setting shows at once";
}

TEST_F(PreviewTest, ColorUsageMarksThePixelsOfTheChosenIndices) {
  px("a") = {1, 2, 0, 1};
  px("b") = {2, 0, 0, 0};
  c->afterChange();
  c->setColorUsageIndices({1});
  EXPECT_FALSE(c->view()->colorUsageCells) << "off";
  c->setColorUsageOn(true);
  ASSERT_TRUE(c->view()->colorUsageCells);
  EXPECT_TRUE(c->view()->colorUsageCells->sameSet(Selection::fromKeys({"3,0"})))
      << "the top-most index counts";
  c->setColorUsageIndices({3});
  EXPECT_FALSE(c->view()->colorUsageCells) << "an index no pixel uses";
}

}  // namespace
}  // namespace zek
