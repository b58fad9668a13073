// The floating windows on the stage through the shell: the preview entries, a tab dragged off
// the tab strip, a window following its document, moves clamped into the stage, stacking by pin and
// focus, the eyedropper, each menu choice reaching its float, and windows going with their tab or
// when their picture is laid on the canvas.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

#include "app_fixture.hpp"
#include "ops/apply_op.hpp"
#include "panels/tabs/tab_strip.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/floats/float_layer.hpp"
#include "shell/menus/menu_bar.hpp"
#include "shell/stage/stage_view.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/theme.hpp"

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
    for (auto [type, at] :
         {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseMove, to},
          std::pair{QEvent::MouseButtonRelease, to}}) {
      QMouseEvent event(
          type, QPointF(at), QPointF(on.mapToGlobal(at)), Qt::LeftButton,
          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), {});
      QApplication::sendEvent(&on, &event);
    }
  }
  DocFloatWindow& docWindow(const std::string& id) {
    return *dynamic_cast<DocFloatWindow*>(layer().window(id));
  }
  // One pointer event on a tab of the strip at a point of the main window.
  void onTab(const TabId& id, QEvent::Type type, QPoint windowPoint) {
    TabItem* item = app->widgets().tabBar().item(id);
    ASSERT_NE(item, nullptr);
    const QPoint at = item->mapFrom(&window, windowPoint);
    QMouseEvent event(
        type, QPointF(at), QPointF(item->mapToGlobal(at)), Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton), {});
    QApplication::sendEvent(item, &event);
  }
  // The tab pressed at its middle, moved to a point and let go there.
  void dragTab(const TabId& id, QPoint to) {
    TabItem* item = app->widgets().tabBar().item(id);
    ASSERT_NE(item, nullptr);
    const QPoint from = item->mapTo(&window, item->rect().center());
    onTab(id, QEvent::MouseButtonPress, from);
    onTab(id, QEvent::MouseMove, to);
    onTab(id, QEvent::MouseButtonRelease, to);
  }
  QPoint tabCentre(const TabId& id) {
    TabItem* item = app->widgets().tabBar().item(id);
    return item ? item->mapTo(&window, item->rect().center()) : QPoint();
  }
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
  c.tools().setCurrentColor("#ff0000");
  c.strokes().start();
  c.strokes().setPixel(2, 3);
  scheduler.runFrame();  // the controller shows the stroke once per display frame
  EXPECT_EQ(w.picture().pixelColor(2, 3), QColor("#ff0000"));
  c.endStroke();
  EXPECT_EQ(w.picture().pixelColor(2, 3), QColor("#ff0000"));

  // The animation preview needs frames; it starts playing.
  app->refreshMenus();
  EXPECT_FALSE(app->menuBar().action("view.animPreview")->isEnabled());
  c.frameActions().addFrame(100);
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
  EXPECT_EQ(layer().stacked(),
            (std::vector<FloatFrame*>{layer().window(first), layer().window(second)}));
  const auto face = [&] {
    QToolButton& pin = layer().window(first)->pinButton();
    return pin.grab().toImage().pixelColor(1, pin.height() / 2);
  };
  const QColor accent = panelThemeFor(layer().window(first)).accent;
  EXPECT_NE(face(), accent);
  layer().window(first)->pinButton().click();
  EXPECT_TRUE(app->floats().get(first)->pinned);
  // The pin of a pinned window is filled with the accent.
  EXPECT_EQ(face(), accent);
  EXPECT_EQ(layer().stacked(),
            (std::vector<FloatFrame*>{layer().window(second), layer().window(first)}));
  app->floats().toggleFloatPin(first);
  drag(layer().window(first)->titleBar(), {30, 10}, {30, 10});
  EXPECT_EQ(app->floats().floats().back().id, first);
  EXPECT_EQ(layer().stacked().back(), layer().window(first));
}

TEST_F(FloatsTest, TheEyedropperInAWindowPicksAndReturnsToTheDrawingTool) {
  EditorController& c = app->controller();
  c.tools().setCurrentColor("#00ff00");
  c.strokes().start();
  c.strokes().setPixel(2, 2);
  c.endStroke();
  c.tools().setCurrentColor("#000000");
  app->runCommand("onOpenPreview");
  app->switchTool("eyedropper");
  FloatFrame* w = layer().window(only().id);
  QWidget* picture = w->childAt(w->pictureRect().topLeft() + QPoint(8, 8));
  ASSERT_NE(picture, nullptr);
  drag(*picture, {10, 10}, {10, 10});  // the pixel (2, 2) at zoom 4, clear of the frame's edge
  EXPECT_EQ(c.tools().currentColor(), "#00ff00");
  EXPECT_EQ(c.tools().currentTool(), "pen");
}

TEST_F(FloatsTest, EachMenuChoiceOfAWindowReachesItsFloat) {
  // A preview of a tab that wraps and has a colour variant, shown while another tab is
  // active, and a reference picture.
  EditorController& c = app->controller();
  for (const char* op :
       {R"({"op": "setTileMode", "tile": "x"})", R"({"op": "addVariant", "name": "Night"})"})
    ASSERT_TRUE(opOk(applyOp(c.editor(), nlohmann::json::parse(op))));
  c.afterChange();
  const TabId first = active().id;
  const std::string night = active().editor->doc().palette.variants->front().id;
  app->runCommand("onOpenPreview");
  const std::string doc = only().id;
  app->tabs().newTab();
  app->floats().addImageFloat(active().id, "ref", RgbaImage{2, 2, Bytes(16, 255)}, 10, 16, 1);
  const std::string ref = app->floats().floats().back().id;
  const auto text = [&](std::string_view key) { return app->strings().text(key); };
  const auto choose = [&](const std::string& id, const std::string& label) {
    FloatFrame* w = layer().window(id);
    ASSERT_NE(w, nullptr) << label;
    for (CanvasMenuRow& row : w->menuRows())
      if (row.label == label) return row.run();
    ADD_FAILURE() << "no row " << label;
  };
  const auto of = [&](const std::string& id) { return *app->floats().get(id); };

  // The view's turns and mirrors, each from the upright picture, on both kinds.
  const std::pair<const char*, FloatOrientation> turns[] = {
      {"float.rotateRight", {1, false, false}}, {"float.rotateLeft", {3, false, false}},
      {"float.flipH", {0, true, false}},        {"float.flipV", {0, false, true}},
      {"float.flipDiagMain", {1, true, false}}, {"float.flipDiagAnti", {1, false, true}},
  };
  for (const std::string& id : {doc, ref})
    for (const auto& [key, want] : turns) {
      app->floats().resetFloatOrient(id);
      choose(id, text(key));
      EXPECT_TRUE(of(id).orientation == want) << id << " " << key;
    }
  choose(doc, text("float.orientReset"));
  EXPECT_TRUE(of(doc).orientation == FloatOrientation{});

  choose(doc, text("float.pin"));
  EXPECT_TRUE(of(doc).pinned);
  app->floats().setFloatZoom(doc, 7);
  choose(doc, app->strings().format("float.zoomReset", {4}));
  EXPECT_EQ(of(doc).zoom, 4);
  choose(doc, text("float.tiled"));
  EXPECT_EQ(of(doc).tiled, false);
  choose(doc, "Night");
  using Choice = std::optional<std::optional<std::string>>;
  EXPECT_EQ(of(doc).variantId, Choice(night));
  choose(doc, text("palette.variantBase"));
  EXPECT_EQ(of(doc).variantId, Choice(std::optional<std::string>()));
  choose(doc, text("float.variantFollow"));
  EXPECT_FALSE(of(doc).variantId.has_value());
  choose(ref, text("float.smooth"));
  EXPECT_FALSE(of(ref).smooth);
  choose(ref, text("float.placeUnderlay"));
  EXPECT_TRUE(of(ref).placed);
  EXPECT_EQ(layer().window(ref), nullptr);
  choose(doc, text("float.editTab"));
  EXPECT_EQ(app->tabs().activeTabId(), first);

  // Closing goes from inside the window's own choice; the window is gone once it is handled.
  QPointer<FloatFrame> closing = layer().window(doc);
  choose(doc, text("float.closeWindow"));
  EXPECT_EQ(app->floats().get(doc), nullptr);
  EXPECT_EQ(layer().window(doc), nullptr);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull());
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

TEST_F(FloatsTest, AMenuRowChosenAfterItsWindowWentDoesNothing) {
  // A reference window's menu stays open while its picture is laid on the canvas, which takes
  // the window away; a row chosen then reaches nothing.
  app->floats().addImageFloat(active().id, "ref", RgbaImage{2, 2, Bytes(16, 255)}, 10, 16, 1);
  const std::string ref = app->floats().floats().back().id;
  FloatFrame* w = layer().window(ref);
  ASSERT_NE(w, nullptr);
  QWidget& bar = w->titleBar();
  QContextMenuEvent event(QContextMenuEvent::Mouse, {4, 4}, bar.mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(&bar, &event);
  auto provider = ContextMenuProvider::of(&window);
  ASSERT_TRUE(provider.ok() && (*provider)->popup());
  QPointer<MenuList> popup = (*provider)->popup();
  app->underlay().place(ref);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(layer().window(ref), nullptr);
  const QString rotate = QString::fromStdString(app->strings().text("float.rotateRight"));
  ASSERT_TRUE(popup);
  MenuListItem* row = nullptr;
  for (MenuListItem* item : popup->findChildren<MenuListItem*>("menuItem"))
    if (item->text() == rotate) row = item;
  ASSERT_NE(row, nullptr);
  row->click();
  EXPECT_TRUE(app->floats().get(ref)->orientation == FloatOrientation{});
}

TEST_F(FloatsTest, ATabDraggedDownOffTheStripOpensAsAFloatWhereItIsLetGo) {
  const TabId first = active().id;
  app->tabs().newTab();
  const TabId second = active().id;
  app->controller().frameActions().addFrame(
      100);  // the second tab's active frame is its second one
  QApplication::processEvents();
  TabStrip& strip = app->widgets().tabBar();
  QWidget& area = layer().area();
  const QPoint origin = area.mapTo(&window, QPoint(0, 0));
  const QPoint letGo = origin + QPoint(300, 200);

  // Past 18 px down the tab's ghost follows the pointer; let go over the stage, the tab opens
  // there: its 32 px width at zoom 4 centred on the pointer, its title bar 12 px above it.
  onTab(second, QEvent::MouseButtonPress, tabCentre(second));
  onTab(second, QEvent::MouseMove, letGo);
  ASSERT_NE(strip.ghost(), nullptr);
  EXPECT_EQ(strip.ghost()->text().toStdString(), active().title);
  onTab(second, QEvent::MouseButtonRelease, letGo);
  EXPECT_EQ(strip.ghost(), nullptr);
  const FloatWindow& f = only();
  EXPECT_EQ(f.kind, FloatWindow::Kind::Doc);
  EXPECT_EQ(f.tabId, second);
  EXPECT_EQ(f.zoom, 4);
  EXPECT_EQ(f.x, 300 - 32 * 4 / 2);
  EXPECT_EQ(f.y, 200 - 12);
  EXPECT_EQ(f.frameIdx, 1) << "the active tab's float shows its active frame";
  EXPECT_FALSE(f.autoplay);
  ASSERT_NE(layer().window(f.id), nullptr);
  EXPECT_TRUE(layer().window(f.id)->isVisible());
  EXPECT_EQ(layer().window(f.id)->pos(), QPoint(300 - 64, 188));
  EXPECT_EQ(app->tabs().activeTabId(), second);

  // A tab that is not active opens on its first frame; let go over the strip itself, the
  // window stays inside the stage at its top.
  dragTab(first, QPoint(tabCentre(first).x(), tabCentre(first).y() + 20));
  ASSERT_EQ(app->floats().floats().size(), 2u);
  const FloatWindow& g = app->floats().floats().back();
  EXPECT_EQ(g.tabId, first);
  EXPECT_EQ(g.frameIdx, 0);
  EXPECT_EQ(g.y, 0);
  EXPECT_EQ(app->tabs().activeTabId(), second) << "floating a tab does not activate it";

  // Sideways any distance, or less than 18 px down, only activates the tab on release.
  dragTab(first, tabCentre(first) + QPoint(400, 5));
  EXPECT_EQ(app->tabs().activeTabId(), first);
  dragTab(second, tabCentre(second) + QPoint(0, 17));
  EXPECT_EQ(app->tabs().activeTabId(), second);
  EXPECT_EQ(app->floats().floats().size(), 2u);
  EXPECT_EQ(strip.ghost(), nullptr);

  // The tab's menu opens the same float at the point of the right-click.
  for (const auto& row : strip.menuFor(first, letGo))
    if (row.label.toStdString() == app->strings().text("tab.openFloat")) row.run();
  ASSERT_EQ(app->floats().floats().size(), 3u);
  EXPECT_EQ(app->floats().floats().back().tabId, first);
  EXPECT_EQ(app->floats().floats().back().x, 300 - 64);
}

}  // namespace
}  // namespace zek::testing
