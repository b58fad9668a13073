// The floating windows on the stage through the shell: the preview entries, a window
// following its document, moves clamped into the stage, stacking by pin and focus, the
// eyedropper, and windows going with their tab or when their picture is laid on the canvas.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include "app_fixture.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/floats/float_layer.hpp"
#include "shell/menus/menu_bar.hpp"
#include "shell/stage/stage_view.hpp"

namespace zek::testing {
namespace {

struct FloatsTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 32, "doc.newHeight": 16})");
    window.resize(900, 700);
    window.show();
  }
  FloatLayer& layer() { return *app->floatLayer(); }
  const FloatWindow& only() {
    EXPECT_EQ(app->floats().floats().size(), 1u);
    return app->floats().floats().front();
  }
  void drag(QWidget& on, QPoint from, QPoint to) {
    for (auto [type, at] : {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseMove, to},
                            std::pair{QEvent::MouseButtonRelease, to}}) {
      QMouseEvent event(type, QPointF(at), QPointF(on.mapToGlobal(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), {});
      QApplication::sendEvent(&on, &event);
    }
  }
  DocFloatWindow& docWindow(const std::string& id) { return *dynamic_cast<DocFloatWindow*>(layer().window(id)); }
};

TEST_F(FloatsTest, ThePreviewEntriesOpenAWindowThatFollowsTheDocument) {
  app->refreshMenus();
  QAction* still = app->menuBar().action("view.previewWindow");
  ASSERT_NE(still, nullptr);
  EXPECT_TRUE(still->isEnabled());
  still->trigger();
  const FloatWindow& f = only();
  // 128 ÷ 32 = zoom 4, at the stage's right less the picture and 24 px, 16 px down.
  EXPECT_EQ(f.zoom, 4);
  EXPECT_EQ(f.x, layer().area().width() - 32 * 4 - 24);
  EXPECT_EQ(f.y, 16);
  EXPECT_FALSE(f.autoplay);
  DocFloatWindow& w = docWindow(f.id);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), QPoint(static_cast<int>(f.x), 16));
  EXPECT_EQ(w.picture().pixelColor(2, 3).alpha(), 0);

  // A stroke on the canvas shows in the window while it is drawn (live pixels), and stays.
  EditorController& c = app->controller();
  c.setCurrentColor("#ff0000");
  c.startStroke();
  c.setPixel(2, 3);
  scheduler.runFrame();  // the controller shows the stroke once per display frame
  EXPECT_EQ(w.picture().pixelColor(2, 3), QColor("#ff0000"));
  c.endStroke();
  EXPECT_EQ(w.picture().pixelColor(2, 3), QColor("#ff0000"));

  // The animation preview needs frames; it starts playing.
  app->refreshMenus();
  EXPECT_FALSE(app->menuBar().action("view.animPreview")->isEnabled());
  c.addFrame(100);
  app->refreshMenus();
  app->menuBar().action("view.animPreview")->trigger();
  const FloatWindow& playing = app->floats().floats().back();
  EXPECT_TRUE(playing.autoplay);
  EXPECT_EQ(playing.frameIdx, 1);  // the active frame: the one just added
  EXPECT_TRUE(docWindow(playing.id).playing());
  scheduler.advance(100);
  EXPECT_EQ(app->floats().get(playing.id)->frameIdx, 0);
}

TEST_F(FloatsTest, MovesAreClampedIntoTheStageAndFrameDragsZoom) {
  app->runCommand("onOpenPreview");
  const std::string id = only().id;
  FloatFrame* w = layer().window(id);
  drag(w->titleBar(), {30, 10}, {-3000, -3000});
  // A 128 px wide picture keeps 48 px in the stage.
  EXPECT_EQ(only().x, -(128 - 48));
  EXPECT_EQ(only().y, 0);
  drag(w->titleBar(), {100, 10}, {5000, 5000});
  EXPECT_EQ(only().x, layer().area().width() - 48);
  EXPECT_EQ(only().y, layer().area().height() - 24);
  EXPECT_EQ(w->pos(), QPoint(layer().area().width() - 48, layer().area().height() - 24));
  // The south-east corner 32 px right: zoom 4 → 5 on the 32 px wide document.
  drag(*w, {w->width() - 2, w->height() - 2}, {w->width() + 30, w->height() - 2});
  EXPECT_EQ(only().zoom, 5);
  EXPECT_EQ(w->pictureRect().size(), QSize(160, 80));
}

TEST_F(FloatsTest, PinnedWindowsLieOverOthersAndAPressBringsOneForward) {
  app->runCommand("onOpenPreview");
  app->runCommand("onOpenPreview");
  const std::string first = app->floats().floats()[0].id, second = app->floats().floats()[1].id;
  EXPECT_EQ(layer().stacked(), (std::vector<FloatFrame*>{layer().window(first), layer().window(second)}));
  layer().window(first)->pinButton().click();
  EXPECT_TRUE(app->floats().get(first)->pinned);
  EXPECT_EQ(layer().stacked(), (std::vector<FloatFrame*>{layer().window(second), layer().window(first)}));
  app->floats().toggleFloatPin(first);
  drag(layer().window(first)->titleBar(), {30, 10}, {30, 10});
  EXPECT_EQ(app->floats().floats().back().id, first);
  EXPECT_EQ(layer().stacked().back(), layer().window(first));
}

TEST_F(FloatsTest, TheEyedropperInAWindowPicksAndReturnsToTheDrawingTool) {
  EditorController& c = app->controller();
  c.setCurrentColor("#00ff00");
  c.startStroke();
  c.setPixel(2, 2);
  c.endStroke();
  c.setCurrentColor("#000000");
  app->runCommand("onOpenPreview");
  app->switchTool("eyedropper");
  FloatFrame* w = layer().window(only().id);
  QWidget* picture = w->childAt(w->pictureRect().topLeft() + QPoint(8, 8));
  ASSERT_NE(picture, nullptr);
  drag(*picture, {10, 10}, {10, 10});  // the pixel (2, 2) at zoom 4, clear of the frame's edge
  EXPECT_EQ(c.currentColor(), "#00ff00");
  EXPECT_EQ(c.currentTool(), "pen");
}

TEST_F(FloatsTest, WindowsGoWithTheirTabAndWhileTheirPictureLiesOnTheCanvas) {
  RgbaImage picture{2, 2, Bytes(16, 255)};
  app->floats().addImageFloat(active().id, "ref", picture, 10, 16, 1);
  const std::string ref = app->floats().floats().back().id;
  ASSERT_NE(layer().window(ref), nullptr);
  app->underlay().place(ref);
  EXPECT_EQ(layer().window(ref), nullptr);
  app->underlay().toWindow();
  ASSERT_NE(layer().window(ref), nullptr);

  app->runCommand("onOpenPreview");
  const TabId first = active().id;
  app->tabs().newTab();
  app->runCommand("onOpenPreview");
  EXPECT_EQ(app->floats().floats().size(), 3u);
  app->tabs().requestCloseTab(first);
  ASSERT_EQ(app->floats().floats().size(), 1u);
  EXPECT_EQ(app->floats().floats()[0].tabId, active().id);
  EXPECT_EQ(layer().stacked().size(), 1u);
}

}  // namespace
}  // namespace zek::testing
