#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

class StrokeTest : public ControllerTest {
 protected:
  void SetUp() override {
    c = make();
    c->attachEditor(tab, std::nullopt);
    c->tools().setCurrentColor("#ff0000");
  }
  Bytes& pixels() { return *getCel(tab.doc(), "a", "f1")->pixels; }
  std::vector<PixelPoint> painted() {
    std::vector<PixelPoint> out;
    const Document& d = tab.doc();
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x)
        if (pixels()[static_cast<std::size_t>(y * d.width + x)]) out.push_back({x, y});
    return out;
  }
  void drag(const std::vector<PixelPoint>& samples) {
    c->strokes().start();
    for (auto p : samples) c->strokes().setPixel(p.x, p.y);
    c->endStroke();
  }

  DocumentEditor tab{makeDocument(8, 8, {imageLayer("a")})};
  std::unique_ptr<EditorController> c;
};

TEST_F(StrokeTest, TwoSamplesJoinIntoALineRecordedAsOnePixelDeltaStep) {
  drag({{0, 0}, {5, 2}});
  EXPECT_EQ(painted().size(), 6u);
  EXPECT_EQ(pixels()[0], 1);
  EXPECT_EQ(pixels()[2 * 8 + 5], 1);
  EXPECT_EQ(tab.undoDepth(), 1u);
  c->undo();
  EXPECT_TRUE(painted().empty());
  c->redo();
  EXPECT_EQ(painted().size(), 6u);
}

TEST_F(StrokeTest, PixelPerfectDropsLCornersAndPaintsTheHeldPointAtTheEnd) {
  c->strokes().start();
  c->tools().setPixelPerfect(true);
  c->strokes().setPixel(0, 0);
  c->strokes().setPixel(1, 0);
  c->strokes().setPixel(1, 1);  // (1, 0) is the corner of an L
  c->strokes().setPixel(2, 1);
  EXPECT_EQ(pixels()[2 * 8 + 2], 0) << "the last point is held back";
  c->endStroke();
  EXPECT_EQ(painted(), (std::vector<PixelPoint>{{0, 0}, {1, 1}, {2, 1}}));
}

TEST_F(StrokeTest, WrapAndSymmetryPlaceEveryImage) {
  struct Case {
    const char* name;
    int size;
    std::optional<std::string> tile;
    std::optional<Symmetry> symmetry;
    PixelPoint sample;
    std::vector<PixelPoint> expected;  // row-major order
  };
  const std::vector<Case> cases = {
      {"tile x wraps", 8, "x", std::nullopt, {-1, 2}, {{7, 2}}},
      {"no tile ignores", 8, std::nullopt, std::nullopt, {-1, 2}, {}},
      {"four images",
       32,
       std::nullopt,
       Symmetry{32, 32, {"x", "y"}},
       {3, 5},
       {{3, 5}, {28, 5}, {3, 26}, {28, 26}}},
      {"centre of an odd canvas",
       31,
       std::nullopt,
       Symmetry{31, 31, {"x", "y"}},
       {15, 15},
       {{15, 15}}},
  };
  for (const auto& tc : cases) {
    DocumentEditor doc(makeDocument(tc.size, tc.size, {imageLayer("a")}));
    doc.doc().tile = tc.tile;
    doc.doc().symmetry = tc.symmetry;
    c->attachEditor(doc, std::nullopt);
    c->strokes().start();
    c->strokes().setPixel(tc.sample.x, tc.sample.y);
    c->endStroke();
    std::vector<PixelPoint> got;
    const Bytes& px = *getCel(doc.doc(), "a", "f1")->pixels;
    for (int i = 0; i < tc.size * tc.size; ++i)
      if (px[static_cast<std::size_t>(i)]) got.push_back({i % tc.size, i / tc.size});
    EXPECT_EQ(got, tc.expected) << tc.name;
    c->attachEditor(tab, std::nullopt);
  }
}

TEST_F(StrokeTest, AlphaLockAndSelectionKeepThePenInside) {
  tab.doc().palette.colors.push_back(0x0000ffff);
  pixels()[1] = 1;  // one opaque blue pixel at (1, 0)
  findLayer(tab.doc(), "a")->alphaLocked = true;
  c->tools().setCurrentColor("#00ff00");
  drag({{0, 0}, {2, 0}});
  EXPECT_EQ(painted(), (std::vector<PixelPoint>{{1, 0}}));
  EXPECT_EQ(pixels()[1], 2);
  c->setCurrentTool("eraser");
  drag({{1, 0}});
  EXPECT_EQ(pixels()[1], 2) << "alpha lock keeps opaque pixels opaque";

  findLayer(tab.doc(), "a")->alphaLocked = false;
  c->setCurrentTool("pen");
  Selection sel;
  sel.add(4, 4);
  c->selectionAndMove().setSelection(sel);
  drag({{3, 4}, {5, 4}});
  EXPECT_EQ(painted(), (std::vector<PixelPoint>{{1, 0}, {4, 4}}));
}

TEST_F(StrokeTest, SamplesOutsideAStrokeCommitOneStepEach) {
  c->strokes().setPixel(1, 1);
  c->strokes().setPixel(2, 2);
  c->strokes().setPixel(2, 2);  // no change: no step
  EXPECT_EQ(tab.undoDepth(), 2u);
}

TEST_F(StrokeTest, AColourAppendedByAStrokeOutlivesItsUndo) {
  drag({{3, 3}});
  ASSERT_EQ(tab.doc().palette.colors.size(), 2u);
  c->undo();
  c->redo();
  EXPECT_EQ(tab.doc().palette.colors.size(), 2u);
  EXPECT_LT(pixels()[3 * 8 + 3], tab.doc().palette.colors.size())
      << "no pixel may point past the palette";
}

TEST_F(StrokeTest, AFullPaletteMakesTheSolidPenPaintNothing) {
  tab.doc().palette.colors.assign(256, 0x112233ff);
  tab.doc().palette.colors[0] = 0;
  drag({{0, 0}});
  EXPECT_TRUE(painted().empty());
  EXPECT_EQ(tab.undoDepth(), 0u);
}

TEST_F(StrokeTest, AStrokeWhoseLayerLockedMidwayKeepsWhatItPainted) {
  c->strokes().start();
  c->strokes().setPixel(0, 0);
  findLayer(tab.doc(), "a")->locked = true;
  c->strokes().setPixel(1, 0);
  c->endStroke();
  EXPECT_EQ(painted(), (std::vector<PixelPoint>{{0, 0}}));
  EXPECT_EQ(tab.undoDepth(), 1u);
}

TEST_F(StrokeTest, TheStrokeRefreshRunsAtMostOncePerFrame) {
  c->strokes().start();
  c->strokes().setPixel(0, 0);
  c->strokes().setPixel(1, 0);
  EXPECT_EQ(scheduler.framesQueued(), 1u);
  c->endStroke();
  scheduler.runFrame();  // the cancelled refresh does nothing after the stroke closed
  EXPECT_EQ(tab.undoDepth(), 1u);
}

TEST_F(StrokeTest, PaintingATweenSourceRendersTheSpanInTheSameStep) {
  DocumentEditor spans(makeDocument(8, 8, {imageLayer("a")}, 3));
  // Slides the picture one pixel right per frame over f1..f3.
  spans.doc().tweens.push_back(
      {"tween-a", "a", "f1", "f3", "linear", TweenPath{{{0, 0}, {2, 0}}, false, false}});
  c->attachEditor(spans, CapturedDocView{"a", "f1", std::nullopt});
  auto at = [&](const char* frame, int x, int y) {
    return (*getCel(spans.doc(), "a", frame)->pixels)[static_cast<std::size_t>(y * 8 + x)];
  };
  drag({{4, 4}});
  EXPECT_EQ(spans.undoDepth(), 1u);
  EXPECT_EQ(spans.undoName(), "pixelDelta+tween");
  EXPECT_EQ(at("f2", 5, 4), 1);
  EXPECT_EQ(at("f3", 6, 4), 1);
  EXPECT_EQ((*c->frameComposite("f3"))[(4 * 8 + 6) * 4 + 3], 255) << "the view shows it";
  c->undo();
  EXPECT_EQ(at("f1", 4, 4), 0);
  EXPECT_EQ(at("f3", 6, 4), 0);
  EXPECT_EQ((*c->frameComposite("f3"))[(4 * 8 + 6) * 4 + 3], 0);
  c->redo();
  EXPECT_EQ(at("f3", 6, 4), 1);

  c->strokes().setPixel(0, 0);  // a sample outside a stroke is a step of its own, spans included
  EXPECT_EQ(spans.undoName(), "pixelDelta+tween");
  EXPECT_EQ(at("f2", 1, 0), 1);
  c->attachEditor(tab, std::nullopt);
}

}  // namespace
}  // namespace zek
