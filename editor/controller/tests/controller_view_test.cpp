#include "controller/tests/controller_fixture.hpp"

namespace zek {
namespace {

class ControllerViewTest : public ControllerTest {
 protected:
  void SetUp() override {
    c = make();
    c->attachEditor(tab, std::nullopt);
    c->tools().setCurrentColor("#ff0000");
  }
  std::uint8_t shownAlpha(int x, int y) {
    return (*c->compositePixels())[static_cast<std::size_t>(y * 4 + x) * 4 + 3];
  }

  DocumentEditor tab{makeDocument(4, 4, {imageLayer("a")}, 2)};
  std::unique_ptr<EditorController> c;
};

TEST_F(ControllerViewTest, AStrokeRefreshesOnlyTheCompositeUntilItEnds) {
  const DocumentViewPtr before = c->view();
  const CelKey key = celKey("a", "f1");
  c->strokes().start();
  c->strokes().setPixel(1, 1);
  EXPECT_EQ(c->view(), before) << "nothing is redrawn before the display frame";
  scheduler.runFrame();
  EXPECT_EQ(shownAlpha(1, 1), 255);
  EXPECT_EQ(c->cels().at(key), before->cels.at(key)) << "thumbnails wait for the end";
  EXPECT_EQ(c->layerCrops().at("a"), before->layerCrops.at("a"));
  EXPECT_EQ(*before->compositePixels, Bytes(64, 0)) << "an earlier view never changes";
  c->endStroke();
  ASSERT_TRUE(c->cels().at(key));
  EXPECT_EQ((*c->cels().at(key)->pixels)[5], 1);
  EXPECT_TRUE(c->canUndo());
  c->undo();
  EXPECT_EQ(shownAlpha(1, 1), 0);
  EXPECT_FALSE(c->cels().at(key));
}

TEST_F(ControllerViewTest, PaletteRefreshRunsOncePerFrameAndKeepsTheCache) {
  tab.doc().palette.colors.push_back(0xff0000ff);
  c->sync();
  const DocumentViewPtr before = c->view();
  tab.doc().palette.colors[1] = 0x00ff00ff;  // a live colour edit
  c->syncPaletteColors();
  c->syncPaletteColors();
  EXPECT_EQ(scheduler.framesQueued(), 1u);
  scheduler.runFrame();
  EXPECT_EQ((*c->palette())[1], "#00ff00");
  EXPECT_EQ(c->canvasSize(), before->canvasSize);
  EXPECT_EQ((*before->palette)[1], "#ff0000");
}

TEST_F(ControllerViewTest, AttachingAnotherTabStartsTheViewOverAndDetachesOldViews) {
  const DocumentViewPtr old = c->view();
  DocumentEditor other(makeDocument(6, 3, {imageLayer("x")}));
  c->attachEditor(other, std::nullopt);
  EXPECT_EQ(c->canvasSize()->width, 6);
  EXPECT_EQ(c->cels().count(celKey("a", "f1")), 0u);
  EXPECT_EQ(old->compositeOf("f2"), old->emptyComposite())
      << "an old view computes nothing from a document no longer attached";
  EXPECT_EQ(c->frameComposite("f1")->size(), 6u * 3 * 4);
}

}  // namespace
}  // namespace zek

namespace zek {
namespace {

TEST_F(ControllerViewTest, AStrokeRebuildsItsOwnPictureAndNoticesOtherRecordedChanges) {
  DocumentEditor two(makeDocument(4, 4, {imageLayer("a"), imageLayer("b")}));
  c->attachEditor(two, std::nullopt);
  c->strokes().setPixel(0, 0);  // active layer "b"
  const DocumentViewPtr before = c->view();
  const CelKey a = celKey("a", "f1"), b = celKey("b", "f1");
  ASSERT_FALSE(before->cels.at(a));

  c->strokes().start();
  c->strokes().setPixel(1, 0);
  c->endStroke();
  EXPECT_EQ((*c->cels().at(b)->pixels)[1], 1);
  EXPECT_EQ(c->cels().at(a), before->cels.at(a));

  // Another recorded change wrote layer a's pixels without a rebuild (as an agent edit whose
  // rebuild is still to come would); the stroke's rebuild must not trust its own cel alone.
  (*getCel(two.doc(), "a", "f1")->pixels)[5] = 1;
  two.touch();
  c->strokes().start();
  c->strokes().setPixel(2, 0);
  c->endStroke();
  ASSERT_TRUE(c->cels().at(a));
  EXPECT_EQ((*c->cels().at(a)->pixels)[5], 1);
}

}  // namespace
}  // namespace zek

namespace zek {
namespace {

TEST_F(ControllerViewTest, SubscribersHearOfEveryNewViewOnceAndOfNothingElse) {
  std::vector<DocumentViewPtr> heard;
  const ViewSubscription id = c->subscribe([&](const DocumentViewPtr& view) {
    EXPECT_EQ(view, c->view()) << "told after the view is in place";
    heard.push_back(view);
  });
  c->undo();  // nothing to undo: no new view
  EXPECT_TRUE(heard.empty());

  c->strokes().start();
  c->strokes().setPixel(1, 1);
  c->strokes().setPixel(2, 1);
  EXPECT_TRUE(heard.empty()) << "the stroke's refresh waits for the display frame";
  scheduler.runFrame();
  ASSERT_EQ(heard.size(), 1u);
  c->endStroke();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NE(heard[0], heard[1]);
  c->undo();
  c->syncPaletteColors();
  scheduler.runFrame();
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard.back(), c->view());

  c->unsubscribe(id);
  c->sync();
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(ControllerViewTest, ASubscriberMayUnsubscribeAndSubscribeWhileBeingTold) {
  int first = 0, second = 0, late = 0;
  ViewSubscription secondId = 0;
  ViewSubscription firstId = c->subscribe([&](const DocumentViewPtr&) {
    ++first;
    c->unsubscribe(firstId);
    c->unsubscribe(secondId);  // removed before its turn: not called for this view
    c->subscribe([&](const DocumentViewPtr&) { ++late; });
  });
  secondId = c->subscribe([&](const DocumentViewPtr&) { ++second; });
  c->sync();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(late, 0) << "a subscriber added during a notification hears the next view";
  c->sync();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(late, 1);
}

}  // namespace
}  // namespace zek
