#include "controller/tests/controller_fixture.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

// Appends a layer (and its cel) or a frame as one undo step.
EditCommand addLayerCommand(std::string id) {
  return {"addLayer",
          [id](Document& d) {
            d.layers.push_back(imageLayer(id));
            d.cels.set(celKey(id, d.frames.front().id),
                       makeCel(id, d.frames.front().id, blankBuffer(d.width, d.height)));
          },
          [id](Document& d) {
            d.layers.pop_back();
            d.cels.erase(celKey(id, d.frames.front().id));
          }};
}

EditCommand addFrameCommand(std::string id) {
  return {"addFrame",
          [id](Document& d) {
            d.frames.push_back({id, 100});
          },
          [](Document& d) { d.frames.pop_back(); }};
}

// Replaces the canvas size and every cel buffer, as a resize does.
EditCommand resizeCommand(int w, int h) {
  auto swap = [](Document& d, int nw, int nh) {
    d.width = nw;
    d.height = nh;
    for (auto& [key, cel] : d.cels) cel.pixels = blankBuffer(nw, nh);
  };
  return {"resizeCanvas", [=](Document& d) { swap(d, w, h); }, [=](Document& d) { swap(d, 4, 4); }};
}

FreeTransformParams pose(double x) {
  FreeTransformParams p;
  p.corners[0] = {x, 0};
  return p;
}

double poseX(const TransformSession& s) {
  return std::get<FreeTransformParams>(s.params).corners[0].x;
}

class HistoryTest : public ControllerTest {
 protected:
  void SetUp() override {
    c = make();
    c->attachEditor(tab, std::nullopt);
  }
  DocumentEditor tab{makeDocument(4, 4, {imageLayer("a"), imageLayer("b")})};
  std::unique_ptr<EditorController> c;
};

TEST_F(HistoryTest, UndoingTheActiveLayersCreationMakesTheTopMostLayerActive) {
  tab.apply(addLayerCommand("new"));
  tab.apply(addFrameCommand("f2"));
  c->afterChange();
  c->attachEditor(tab, CapturedDocView{"new", "f2", std::nullopt});
  c->undo();  // the frame goes
  EXPECT_EQ(c->activeFrameId(), "f1");
  EXPECT_EQ(c->activeLayerId(), "new");
  c->undo();  // the layer goes
  EXPECT_EQ(c->activeLayerId(), "b");
  c->redo();
  EXPECT_EQ(c->activeLayerId(), "b") << "an existing active layer is kept";
  EXPECT_TRUE(c->canUndo());
  c->toggleLastState();  // the last move was a redo: undo
  EXPECT_FALSE(findLayer(tab.doc(), "new"));
  c->toggleLastState();
  EXPECT_TRUE(findLayer(tab.doc(), "new"));
}

TEST_F(HistoryTest, UndoDuringALiftedMoveOnlyFoldsTheMoveBack) {
  tab.apply(addLayerCommand("new"));
  Bytes& pixels = *getCel(tab.doc(), "a", "f1")->pixels;
  pixels[2] = 0;
  Selection before;
  before.add(2, 0);
  ControllerTestAccess::liftedMove(*c) = LiftedMove{"f1", true, before, {{"a", {2}, {7}, {}}}};
  ControllerTestAccess::floating(*c) = FloatingPixels{};
  c->selectionAndMove().setSelection(std::nullopt);

  c->undo();
  EXPECT_EQ(pixels[2], 7);
  EXPECT_FALSE(c->selectionAndMove().floating());
  ASSERT_TRUE(c->selectionAndMove().selection());
  EXPECT_TRUE(c->selectionAndMove().selection()->contains(2, 0));
  EXPECT_TRUE(findLayer(tab.doc(), "new")) << "the step was spent on the fold";
  c->undo();
  EXPECT_FALSE(findLayer(tab.doc(), "new"));
}

TEST_F(HistoryTest, PastedFloatingPixelsStayWhileTheDocumentUndoes) {
  tab.apply(addLayerCommand("new"));
  ControllerTestAccess::floating(*c) = FloatingPixels{1, 1, 1, 1, {{"#ff0000"}}, std::nullopt};
  c->undo();
  EXPECT_FALSE(findLayer(tab.doc(), "new"));
  EXPECT_TRUE(c->selectionAndMove().floating());
}

TEST_F(HistoryTest, UndoInATransformSessionStepsItsCheckpointsThenClosesIt) {
  tab.apply(addLayerCommand("new"));
  auto& session = ControllerTestAccess::transform(*c);
  auto& history = ControllerTestAccess::warpHistory(*c);
  session = TransformSession{};
  session->params = pose(3);
  for (double x : {0.0, 1.0, 2.0}) history.pushPast(pose(x));

  c->undo();
  c->undo();
  EXPECT_EQ(poseX(*session), 1);
  c->redo();
  EXPECT_EQ(poseX(*session), 2);
  c->redo();
  EXPECT_EQ(poseX(*session), 3);
  c->redo();  // nothing left to redo: nothing happens
  EXPECT_EQ(poseX(*session), 3);
  for (int i = 0; i < 3; ++i) c->undo();
  ASSERT_TRUE(session);
  EXPECT_EQ(poseX(*session), 0);
  EXPECT_TRUE(findLayer(tab.doc(), "new")) << "the document history is not touched";
  c->undo();
  EXPECT_FALSE(session) << "the fourth undo closes the session unapplied";
  EXPECT_TRUE(history.future.empty());
  c->undo();
  EXPECT_FALSE(findLayer(tab.doc(), "new"));
}

TEST(WarpHistory, KeepsAtMostAHundredCheckpointsDroppingTheOldest) {
  WarpHistory history;
  for (int i = 0; i < 101; ++i) history.pushPast(pose(i));
  ASSERT_EQ(history.past.size(), warpHistoryLimit);
  EXPECT_EQ(std::get<FreeTransformParams>(history.past.front()).corners[0].x, 1);
}

TEST_F(HistoryTest, ACanvasResizeDropsEverythingHeldInOldPositionsTheOpenStrokeIncluded) {
  Selection sel;
  sel.add(3, 3);
  c->attachEditor(tab, CapturedDocView{"a", "f1", sel});
  ControllerTestAccess::floating(*c) = FloatingPixels{};
  ControllerTestAccess::transform(*c) = TransformSession{};
  ControllerTestAccess::warpHistory(*c).pushPast(pose(1));
  c->strokes().start();
  ASSERT_TRUE(c->strokes().open());

  tab.apply(resizeCommand(8, 2));  // an agent resize between two pointer samples
  c->afterChange();
  EXPECT_FALSE(c->strokes().open());
  EXPECT_FALSE(c->selectionAndMove().selection());
  EXPECT_FALSE(c->selectionAndMove().floating());
  EXPECT_FALSE(c->transforms().session());
  EXPECT_TRUE(c->transforms().history().past.empty());

  c->strokes().start();
  c->selectionAndMove().setSelection(sel);
  c->undo();  // undoing the resize changes the size too
  EXPECT_FALSE(c->strokes().open());
  EXPECT_FALSE(c->selectionAndMove().selection());
}

// The two canvas ops as an agent runs them (the op on the editor, then the controller's
// refresh): a refused one keeps what the controller holds, an accepted one drops everything at
// old positions, and undoing it does again; the composite follows the new size.
TEST_F(HistoryTest, TheCanvasSizeOpsLeaveNothingAtOldPositions) {
  const Json cases[][2] = {
      {{{"op", "resizeCanvas"}, {"width", 300}, {"height", 3}},
       {{"op", "resizeCanvas"}, {"width", 6}, {"height", 3}, {"offsetX", 1}}},
      {{{"op", "scaleDocument"}, {"factor", 60}}, {{"op", "scaleDocument"}, {"factor", 2}}},
  };
  for (const auto& [refused, accepted] : cases) {
    SCOPED_TRACE(accepted.dump());
    Selection sel;
    sel.add(3, 3);
    c->attachEditor(tab, CapturedDocView{"a", "f1", sel});
    ControllerTestAccess::floating(*c) = FloatingPixels{};
    ControllerTestAccess::transform(*c) = TransformSession{};
    c->strokes().start();

    EXPECT_FALSE(opOk(applyOp(tab, refused)));
    c->afterChange();
    EXPECT_TRUE(c->strokes().open());
    EXPECT_TRUE(c->selectionAndMove().selection());
    EXPECT_TRUE(c->selectionAndMove().floating());

    ASSERT_TRUE(opOk(applyOp(tab, accepted)));
    c->afterChange();
    EXPECT_FALSE(c->strokes().open());
    EXPECT_FALSE(c->selectionAndMove().selection());
    EXPECT_FALSE(c->selectionAndMove().floating());
    EXPECT_FALSE(c->transforms().session());
    EXPECT_EQ(c->view()->compositePixels->size(),
              static_cast<std::size_t>(tab.doc().width * tab.doc().height) * 4);

    c->selectionAndMove().setSelection(sel);
    c->undo();
    EXPECT_EQ(tab.doc().width, 4);
    EXPECT_FALSE(c->selectionAndMove().selection());
  }
}

}  // namespace
}  // namespace zek
