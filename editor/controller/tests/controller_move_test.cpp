// Scripted move-tool gestures: lifting, dragging and putting pixels down as one step, wrapping
// on tiled axes, several layers at once, and folding a lift back.
#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

// 4 × 3 layers "a", "b", "c" (bottom to top); palette 1 red, 2 green, 3 blue.
class MoveTest : public ControllerTest {
 protected:
  void SetUp() override {
    tab.doc().palette.colors = {0, 0xff0000ff, 0x00ff00ff, 0x0000ffff};
    c = make();
    c->attachEditor(tab, CapturedDocView{"a", "f1", std::nullopt});
  }
  Bytes& px(const char* layer = "a") { return *getCel(tab.doc(), layer, "f1")->pixels; }
  // Lifts at (x, y), drags by (dx, dy) and lets go.
  void drag(int x, int y, int dx, int dy, std::optional<bool> all = std::nullopt) {
    auto at = c->moveActions().beginMove(x, y, false, all);
    ASSERT_TRUE(at.has_value());
    c->selectionAndMove().moveFloatingTo(at->x + dx, at->y + dy);
    c->clipboardActions().commitFloating();
  }

  DocumentEditor tab{makeDocument(4, 3, {imageLayer("a"), imageLayer("b"), imageLayer("c")})};
  std::unique_ptr<EditorController> c;
};

TEST_F(MoveTest, ABlockMovesAsOneStepAndTheSelectionFollowsIt) {
  px() = {1, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0};
  c->selectionAndMove().setSelection(Selection::fromKeys({"0,0", "1,0", "0,1", "1,1"}));
  auto at = c->moveActions().beginMove(0, 0, false);
  ASSERT_EQ(at, (PixelPoint{0, 0}));
  EXPECT_EQ(px(), Bytes(12, 0)) << "lifted: the document shows the holes";
  EXPECT_EQ(c->selectionAndMove().floating()->kind, "move");
  EXPECT_EQ(c->selectionAndMove().floating()->pixels[1][0], "#0000ff");
  EXPECT_EQ(tab.undoDepth(), 0u);
  c->selectionAndMove().nudgeFloating(1, 0);
  c->clipboardActions().commitFloating();
  EXPECT_EQ(px(), (Bytes{0, 1, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(tab.undoDepth(), 1u);
  EXPECT_EQ(tab.undoName(), "pixelDelta");
  EXPECT_TRUE(c->selectionAndMove().selection()->sameSet(
      Selection::fromKeys({"1,0", "2,0", "1,1", "2,1"})));
  c->undo();
  EXPECT_EQ(px(), (Bytes{1, 2, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MoveTest, PixelsWrapOnATiledAxisAndFallOffOtherwise) {
  px() = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2};
  tab.doc().tile = "x";
  c->afterChange();
  drag(3, 0, 1, 0);
  EXPECT_EQ(px(), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0})) << "across the right edge";
  drag(0, 0, 0, 1);
  EXPECT_EQ(px(), (Bytes{0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}))
      << "off the bottom edge, which does not wrap: deleted";
  EXPECT_FALSE(c->selectionAndMove().selection()) << "a move without a selection leaves none";
}

TEST_F(MoveTest, AllLayersMoveAsOneStepAndALockedOneStaysPut) {
  px("a") = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  px("b") = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  px("c") = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  c->tools().setMoveScope("all");
  drag(0, 0, 0, 1);
  EXPECT_EQ(tab.undoName(), "move");
  EXPECT_EQ(tab.undoDepth(), 1u);
  EXPECT_EQ(px("b")[5], 2);
  EXPECT_EQ(px("c")[4], 3);

  tab.doc().layers[1].locked = true;
  drag(0, 1, 1, 0);
  EXPECT_EQ(log.edits.back().first, "lockedSkipped");
  EXPECT_EQ(px("a")[5], 1);
  EXPECT_EQ(px("b")[5], 2) << "the locked layer stays where it was";
  EXPECT_EQ(px("c")[5], 3);
  EXPECT_EQ(tab.undoDepth(), 2u);
}

TEST_F(MoveTest, NothingToLiftIsReportedWithTheLayersName) {
  EXPECT_FALSE(c->moveActions().beginMove(0, 0, false));
  ASSERT_EQ(log.edits.size(), 1u);
  EXPECT_EQ(log.edits[0],
            (std::pair<std::string, std::optional<std::string>>{"nothingToMove", "a"}));
  EXPECT_FALSE(c->moveActions().beginCopyDrag());
  px("c")[2] = 3;
  EXPECT_FALSE(c->moveActions().armMoveTarget(0, 0, true)) << "nothing under the pointer";
  c->setCurrentTool("move");
  ASSERT_TRUE(c->moveActions().armMoveTarget(2, 0, true));
  EXPECT_EQ(c->activeLayerId(), "c") << "the layer under the pointer becomes active";
  EXPECT_TRUE(c->selectionAndMove().moveArmed());
  c->setCurrentTool("pen");
  EXPECT_FALSE(c->selectionAndMove().moveArmed());
}

// The armed target belongs to the frame it was armed on: any change of the active frame
// disarms it, a view of the same frame keeps it.
TEST_F(MoveTest, AnArmedTargetGoesWithItsFrame) {
  px("c")[2] = 3;
  c->setCurrentTool("move");
  c->frameActions().addFrame(100);
  const EntityId first = c->frames().front().id, second = c->frames().back().id;
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"the same frame", [&] { c->setActiveFrame(first); }},
      {"another frame", [&] { c->setActiveFrame(second); }},
      {"a new frame", [&] { c->frameActions().addFrame(100); }},
      {"a copy of the frame", [&] { c->frameActions().duplicateFrame(); }},
  };
  for (const auto& [change, run] : changes) {
    c->setActiveFrame(first);
    ASSERT_TRUE(c->moveActions().armMoveTarget(2, 0, true));
    run();
    EXPECT_EQ(c->selectionAndMove().moveArmed(), c->activeFrameId() == first) << change;
    EXPECT_EQ(c->moveActions().moveFrameBounds().has_value(), c->activeFrameId() == first)
        << change;
  }
}

TEST_F(MoveTest, UndoCancelAndAResizeFoldALiftBackWithoutAStep) {
  px() = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const Selection before = Selection::fromKeys({"1,0", "3,2"});
  c->selectionAndMove().setSelection(before);
  ASSERT_TRUE(c->moveActions().beginMove(1, 0, false));
  c->undo();
  EXPECT_EQ(px()[1], 1);
  EXPECT_TRUE(c->selectionAndMove().selection()->sameSet(before))
      << "the earlier selection returns";
  EXPECT_EQ(tab.undoDepth(), 0u);
  EXPECT_FALSE(tab.canRedo());

  ASSERT_TRUE(c->moveActions().beginMove(1, 0, false));
  c->clipboardActions().cancelFloating();
  EXPECT_EQ(px()[1], 1);
  EXPECT_FALSE(c->selectionAndMove().floating());

  ASSERT_TRUE(c->moveActions().beginMove(1, 0, false));
  ASSERT_TRUE(c->canvasActions().resizeCanvas(5, 3).ok());
  EXPECT_EQ(px()[1], 1) << "folded back before the canvas grew";
  EXPECT_FALSE(c->selectionAndMove().selection());
  EXPECT_EQ(tab.undoName(), "resizeCanvas");
}

TEST_F(MoveTest, ACopyDragLeavesTheLayerAndLandsAsOneStep) {
  px() = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  auto at = c->moveActions().beginCopyDrag();
  ASSERT_EQ(at, (PixelPoint{0, 0}));
  EXPECT_EQ(px()[0], 1) << "the document is not changed";
  EXPECT_EQ(c->selectionAndMove().floating()->kind, "copy");
  c->selectionAndMove().moveFloatingTo(2, 2);
  c->clipboardActions().commitFloating();
  EXPECT_EQ(px()[2 * 4 + 2], 1);
  EXPECT_EQ(px()[0], 1);
  EXPECT_TRUE(c->selectionAndMove().selection()->sameSet(Selection::fromKeys({"2,2"})));
  EXPECT_EQ(tab.undoDepth(), 1u);
}

}  // namespace
}  // namespace zek
