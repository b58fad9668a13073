// Pointer sequences on the canvas widget reach the controller: the document is checked
// through it.
#include "canvas_fixture.hpp"
#include "core/text/text_raster.hpp"

namespace zek {
namespace {

class CanvasInputTest : public CanvasFixture {};

TEST_F(CanvasInputTest, APenDragDrawsOneUndoableLine) {
  controller->setCurrentTool("pen");
  host->refresh();
  drag({{1, 1}, {3, 1}, {5, 1}});  // the controller joins the gap between samples
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(alphaAt(x, 1), 255) << x;
  EXPECT_EQ(alphaAt(0, 1), 0);
  EXPECT_EQ(alphaAt(1, 2), 0);
  controller->undo();
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(alphaAt(x, 1), 0) << x;
}

// The host unbinds its edits as it goes: a view that stays paints nothing and reaches no
// host that is gone.
TEST_F(CanvasInputTest, AViewThatOutlivesItsHostChangesNothing) {
  controller->setCurrentTool("pen");
  host->refresh();
  host.reset();
  drag({{1, 1}, {3, 1}});
  EXPECT_EQ(alphaAt(1, 1), 0);
  EXPECT_FALSE(controller->view()->canUndo);
}

TEST_F(CanvasInputTest, TheRightButtonOfThePenFollowsTheSetting) {
  controller->setCurrentTool("pen");
  controller->tools().setCurrentColor("#ff0000");
  host->refresh();
  drag({{2, 2}, {3, 2}});
  controller->tools().setCurrentColor("#000000");
  settings.values["pen.rightClick"] = "eyedropper";
  host->settingsChanged();
  drag({{3, 2}}, Qt::RightButton);
  EXPECT_EQ(controller->tools().currentColor(), "#ff0000");
  settings.values["pen.rightClick"] = "eraser";
  host->settingsChanged();
  drag({{2, 2}}, Qt::RightButton);
  EXPECT_EQ(alphaAt(2, 2), 0);
  EXPECT_EQ(alphaAt(3, 2), 255);
}

TEST_F(CanvasInputTest, ShapesTakeShiftAsAConstraint) {
  controller->setCurrentTool("rect");
  host->refresh();
  drag({{1, 1}, {4, 2}}, Qt::LeftButton, Qt::ShiftModifier);  // a square
  EXPECT_EQ(alphaAt(1, 4), 255);
  EXPECT_EQ(alphaAt(4, 4), 255);
  EXPECT_EQ(alphaAt(2, 2), 0);  // outlined, not filled
  controller->setCurrentTool("line");
  host->refresh();
  drag({{0, 7}, {7, 7}});
  for (int x = 0; x < 8; ++x) EXPECT_EQ(alphaAt(x, 7), 255) << x;
}

TEST_F(CanvasInputTest, SelectionDraftsCombineByTheirModifiers) {
  controller->setCurrentTool("select-rect");
  host->refresh();
  drag({{0, 0}, {3, 3}});
  ASSERT_TRUE(controller->selectionAndMove().selection());
  EXPECT_EQ(controller->selectionAndMove().selection()->size(), 16u);
  drag({{2, 0}, {5, 5}}, Qt::LeftButton, Qt::AltModifier);  // subtract
  EXPECT_EQ(controller->selectionAndMove().selection()->size(), 8u);
  drag({{0, 0}});  // a click inside the selection in mode "new" deselects
  EXPECT_FALSE(controller->selectionAndMove().selection());
}

TEST_F(CanvasInputTest, TheEyedropperTakesTheColourAndReturnsToTheDrawingTool) {
  controller->setCurrentTool("pen");
  controller->tools().setCurrentColor("#00ff00");
  host->refresh();
  drag({{6, 6}});
  controller->tools().setCurrentColor("#000000");
  controller->setCurrentTool("eyedropper");
  host->refresh();
  drag({{5, 5}});  // transparent: nothing changes
  EXPECT_EQ(controller->tools().currentTool(), "eyedropper");
  drag({{6, 6}});
  EXPECT_EQ(controller->tools().currentColor(), "#00ff00");
  EXPECT_EQ(controller->tools().currentTool(), "pen");
}

TEST_F(CanvasInputTest, LiftedPixelsFollowTheMoveToolAndCommitOnAPressOutside) {
  controller->setCurrentTool("pen");
  host->refresh();
  drag({{1, 1}});
  controller->setCurrentTool("move");
  host->refresh();
  drag({{1, 1}, {2, 1}, {4, 3}});
  ASSERT_TRUE(controller->selectionAndMove().floating());
  EXPECT_EQ(alphaAt(1, 1), 0);
  drag({{0, 7}});  // outside the floating pixels: they are put down
  EXPECT_FALSE(controller->selectionAndMove().floating());
  EXPECT_EQ(alphaAt(4, 3), 255);
  EXPECT_EQ(alphaAt(1, 1), 0);
}

TEST_F(CanvasInputTest, APressOutsideEveryShieldCommitsAFreeTransform) {
  controller->setCurrentTool("pen");
  host->refresh();
  drag({{1, 1}});
  ASSERT_TRUE(controller->transformActions().beginTransform("freeTransform"));
  host->refresh();
  ASSERT_TRUE(view->scene().transformPending);
  QWidget window;
  window.resize(400, 300);
  view->setParent(&window);
  view->move(0, 120);
  QWidget panel(&window), properties(&window);
  panel.setGeometry(0, 0, 50, 50);
  properties.setGeometry(60, 0, 50, 50);
  markCommitShield(&properties);
  window.show();
  const auto pressOn = [](QWidget& target) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), target.mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&target, &event);
  };
  pressOn(properties);  // the properties panel commits nothing, not even through its parents
  EXPECT_TRUE(controller->transforms().session());
  pressOn(panel);
  EXPECT_FALSE(controller->transforms().session());
  EXPECT_FALSE(view->scene().transformPending);
  EXPECT_TRUE(controller->view()->canUndo);
  view->setParent(nullptr);
}

TEST_F(CanvasInputTest, TheTextToolPreviewsItsDraftInTheStampFontWithBoxesForMissingGlyphs) {
  controller->setCurrentTool("text");
  view->edits().setTextDraft("Hi");
  host->refresh();
  const BitmapFont& font = *getFont("k5x7");
  ASSERT_TRUE(view->scene().textPreview);
  EXPECT_EQ(view->scene().textPreview->points, rasterizeText("Hi", font).points);
  EXPECT_EQ(view->scene().textPreview->height, rasterizeText("Hi", font).height);
  view->edits().setTextDraft("\u2603");  // no glyph: a hollow box shows where it goes
  host->refresh();
  ASSERT_TRUE(view->scene().textPreview);
  EXPECT_FALSE(view->scene().textPreview->points.empty());
  controller->setCurrentTool("pen");
  host->refresh();
  EXPECT_FALSE(view->scene().textPreview);
}

}  // namespace
}  // namespace zek
