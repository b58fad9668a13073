// The scene is built again only when something it is built from changed: a pointer move that
// changes nothing builds none, yet whatever an input or any other caller changed shows after
// the next event, and what the view shows after a cheap move is what a full build shows.
#include <QImage>
#include <QPainter>
#include <functional>

#include "canvas_fixture.hpp"

namespace zek {
namespace {

class CanvasSceneTest : public CanvasFixture {
 protected:
  void hoverAt(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton); }
  QImage shown() {
    QImage picture(view->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    view->render(&painter);
    return picture;
  }
};

TEST_F(CanvasSceneTest, AMoveThatChangesNothingBuildsNoSceneAndTheHoverAndBrushStillFollow) {
  controller->setCurrentTool("pen");
  controller->tools().setToolBrush("pen", BrushChange{"square", 3.0, {}, {}});
  host->refresh();
  hoverAt(cellPoint(2, 2));
  const auto built = host->scenesBuilt();
  hoverAt(cellPoint(2, 2) + QPointF(2, 3));  // the same pixel
  hoverAt(cellPoint(5, 4));                  // another pixel: the brush outline moves
  EXPECT_EQ(host->scenesBuilt(), built);
  ASSERT_TRUE(view->gestureState().hover);
  EXPECT_EQ(*view->gestureState().hover, (PixelPoint{5, 4}));
  const QImage cheap = shown();
  host->refresh();
  EXPECT_EQ(shown(), cheap) << "a full build shows the same";
  hoverAt(cellPoint(2, 2));
  EXPECT_NE(shown(), cheap) << "the outline is drawn where the pointer is";
}

TEST_F(CanvasSceneTest, AStrokeShowsWhileItIsDrawnAndAfterItEnds) {
  controller->setCurrentTool("pen");
  host->refresh();
  send(QEvent::MouseButtonPress, cellPoint(1, 1));
  send(QEvent::MouseMove, cellPoint(4, 1));
  scheduler.runFrame();  // the stroke's composite is refreshed once per display frame
  EXPECT_EQ(view->scene().pixels, controller->compositePixels());
  send(QEvent::MouseButtonRelease, cellPoint(4, 1));
  EXPECT_EQ(view->scene().pixels, controller->compositePixels());
  const auto& pixels = *view->scene().pixels;
  EXPECT_EQ(pixels[(1 * 8 + 4) * 4 + 3], 255);
}

// Changes made past the canvas (a menu, a panel, a key) that publish no view show after the
// next input event, each through the part of the controller it changed.
TEST_F(CanvasSceneTest, ChangesOfEveryPartShowAfterTheNextEvent) {
  struct Case {
    const char* name;
    std::function<void(EditorController&)> change;
    std::function<bool(const CanvasScene&)> shows;
  };
  const Case cases[] = {
      {"tool", [](EditorController& c) { c.setCurrentTool("eraser"); },
       [](const CanvasScene& s) { return s.currentTool == "eraser"; }},
      {"colour", [](EditorController& c) { c.tools().setCurrentColor("#ff0000"); },
       [](const CanvasScene& s) { return s.currentColor == "#ff0000"; }},
      {"swapped colours", [](EditorController& c) { c.tools().swapColors(); },
       [](const CanvasScene& s) { return s.currentColor == "#ffffff"; }},
      {"brush",
       [](EditorController& c) {
         c.tools().setToolBrush("pen", BrushChange{{}, 4.0, {}, {}});
       },
       [](const CanvasScene& s) { return s.brush && s.brush->size == 4; }},
      {"shape ink", [](EditorController& c) { c.tools().setToolInk("shape", "dither"); },
       [](const CanvasScene& s) { return s.shapeDither.has_value(); }},
      {"gradient",
       [](EditorController& c) {
         c.tools().setGradientOpts(GradientChange{{}, true, {}});
       },
       [](const CanvasScene& s) { return s.gradientSpec && s.gradientSpec->bands; }},
      {"selection", [](EditorController& c) { c.selectionActions().selectAll(); },
       [](const CanvasScene& s) { return s.selection && s.selection->size() == 64u; }},
      {"selection mode",
       [](EditorController& c) { c.selectionAndMove().setSelectionMode(SelectionMode::Add); },
       [](const CanvasScene& s) { return s.selectionMode == SelectionMode::Add; }},
      {"clipboard",
       [](EditorController& c) {
         c.selectionActions().selectAll();
         c.clipboardActions().copySelection();
       },
       [](const CanvasScene& s) { return s.canPaste; }},
      {"floating pixels",
       [](EditorController& c) {
         c.selectionActions().selectAll();
         c.clipboardActions().copySelection();
         c.clipboardActions().paste();
       },
       [](const CanvasScene& s) { return s.floating.has_value(); }},
      {"slice",
       [](EditorController& c) { c.sliceActions().setSelectedSliceId(EntityId("slice-9")); },
       [](const CanvasScene& s) { return s.selectedSliceId == EntityId("slice-9"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fresh = std::make_unique<EditorController>(ControllerSetup{8, 8},
                                                    ControllerServices{scheduler, nullptr});
    host.reset();
    controller = std::move(fresh);
    host = std::make_unique<CanvasHost>(*view, canvasPartsOf(*controller), settings);
    controller->setCurrentTool("pen");
    controller->strokes().start();
    controller->strokes().setPixel(2, 2);
    controller->endStroke();
    host->refresh();
    hoverAt(cellPoint(1, 1));
    ASSERT_FALSE(c.shows(view->scene()));
    const auto built = host->scenesBuilt();
    c.change(*controller);
    EXPECT_FALSE(c.shows(view->scene())) << "no event yet";
    hoverAt(cellPoint(1, 1) + QPointF(1, 1));  // a move inside the same pixel
    EXPECT_EQ(host->scenesBuilt(), built + 1);
    EXPECT_TRUE(c.shows(view->scene()));
  }
}

// The window's own part is compared whole: a refusal's cue or a dialog that opened shows at
// the next event, and an unchanged decor builds nothing.
TEST_F(CanvasSceneTest, TheWindowsDecorShowsAfterTheNextEventWhenItChanged) {
  CanvasDecor decor;
  host->setDecor([&decor] { return decor; });
  hoverAt(cellPoint(3, 3));
  const auto built = host->scenesBuilt();
  hoverAt(cellPoint(4, 3));
  EXPECT_EQ(host->scenesBuilt(), built);
  decor.whiffNonce = 1;
  hoverAt(cellPoint(4, 4));
  EXPECT_EQ(view->scene().whiffNonce, 1);
  decor.modalOpen = true;
  decor.textDraft.text = "A";
  hoverAt(cellPoint(4, 5));
  EXPECT_TRUE(view->scene().modalOpen);
  EXPECT_EQ(view->scene().textDraft, "A");
  EXPECT_EQ(host->scenesBuilt(), built + 2);
}

}  // namespace
}  // namespace zek
