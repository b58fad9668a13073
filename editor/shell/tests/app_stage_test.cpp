// The stage through the shell: menu activations, zoom limits, the tab's saved view, playback
// on the scheduler and the frame rate, focus mode and the resize draft's bar.
#include <QAction>
#include <QLabel>
#include <QTest>
#include <functional>
#include <set>

#include "app_fixture.hpp"
#include "canvas/view/canvas_view.hpp"
#include "panels/common/panel_theme.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/pane_handle.hpp"
#include "shell/menus/menu_bar.hpp"
#include "shell/stage/session_bars.hpp"
#include "shell/stage/session_controls.hpp"
#include "shell/stage/stage_view.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek::testing {
namespace {

struct StageTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 32, "doc.newHeight": 32})");
    window.resize(900, 700);
    window.show();
  }
  QAction* entry(const std::string& id) {
    app->refreshMenus();
    return app->menuBar().action(id);
  }
};

TEST_F(StageTest, ViewMenuZoomsAndDisablesItsEnds) {
  StageView& stage = app->stage();
  EXPECT_EQ(stage.pixelSize(), 16);
  entry("view.zoomIn")->trigger();
  EXPECT_EQ(stage.pixelSize(), 18);
  entry("view.actualSize")->trigger();
  EXPECT_EQ(stage.pixelSize(), 1);
  EXPECT_FALSE(entry("view.zoomOut")->isEnabled());
  entry("view.fit")->trigger();
  EXPECT_EQ(stage.pixelSize(),
            fitZoom(stage.viewport()->width() - 80, stage.viewport()->height() - 80, 32, 32));
  stage.setZoom(39, std::nullopt, ZoomAnchorMode::View);
  entry("view.zoomIn")->trigger();
  EXPECT_EQ(stage.pixelSize(), 40);
  EXPECT_FALSE(entry("view.zoomIn")->isEnabled());
  // The canvas fills the visible area and draws the canvas at the stage's place and size.
  const CanvasView& canvas = app->widgets().canvas();
  EXPECT_EQ(canvas.size(), stage.viewport()->size());
  EXPECT_EQ(canvas.pixelSize(), 40);
  EXPECT_EQ(canvas.origin(), stage.canvasOffset());
  EXPECT_EQ(canvas.artboard().size(), QSize(32 * 40, 32 * 40));
  // An entry whose handler another part of the editor brings is disabled until then.
  app->refreshMenus();
  for (const Menu& menu : buildMenuTemplate(app->strings(), app->menuState(), false))
    for (const MenuItem& item : menu.items) {
      QAction* action = app->menuBar().action(item.id);
      if (!action || item.action.empty()) continue;
      EXPECT_EQ(action->isEnabled(), item.enabled && app->handler(item.action) != nullptr)
          << item.id;
    }
  EXPECT_TRUE(entry("view.pixelGrid")->isChecked());
  entry("view.pixelGrid")->trigger();
  EXPECT_FALSE(app->flags().showGrid);
  EXPECT_FALSE(entry("view.pixelGrid")->isChecked());
}

TEST_F(StageTest, EachTabKeepsItsZoomScrollLoopAndRate) {
  StageView& stage = app->stage();
  stage.setZoom(8, std::nullopt, ZoomAnchorMode::View);
  stage.fit();
  stage.setZoom(24, std::nullopt, ZoomAnchorMode::View);
  const StageScroll scroll = stage.model().scroll();
  timelineShell().setFps(12);
  const TabId first = app->tabs().activeTabId();
  app->runCommand("onNewTab");
  EXPECT_EQ(stage.pixelSize(), 16);
  EXPECT_EQ(app->playback().fps(), 10);
  app->playback().play();
  app->tabs().activateTab(first);
  EXPECT_FALSE(app->playback().playing()) << "switching tabs stops playback";
  EXPECT_EQ(stage.pixelSize(), 24);
  EXPECT_EQ(stage.model().scroll(), scroll);
  EXPECT_EQ(app->playback().fps(), 12);
}

TEST_F(StageTest, PlaybackFollowsDurationsAndTheRateRetimesAsOneStep) {
  EditorController& c = app->controller();
  c.frameActions().addFrame(100);
  c.frameActions().addFrame(150);
  c.setActiveFrame(c.frames().front().id);
  timelineShell().setFps(12);  // 100 ms frames become 83 ms; the 150 ms frame stays
  EXPECT_EQ(c.frames()[0].durationMs, 83);
  EXPECT_EQ(c.frames()[1].durationMs, 83);
  EXPECT_EQ(c.frames()[2].durationMs, 150);
  app->runCommand("onUndo");
  EXPECT_EQ(c.frames()[0].durationMs, 100);
  app->runCommand("onRedo");
  app->playback().play();
  scheduler.advance(83);
  EXPECT_EQ(c.activeFrameId(), c.frames()[1].id);
  scheduler.advance(83);
  EXPECT_EQ(c.activeFrameId(), c.frames()[2].id);
  scheduler.advance(149);
  EXPECT_EQ(c.activeFrameId(), c.frames()[2].id);
  scheduler.advance(1);
  EXPECT_EQ(c.activeFrameId(), c.frames()[0].id);
  app->playback().stop();
}

TEST_F(StageTest, OnionFramesAreTheNeighboursWhileNotPlaying) {
  EditorController& c = app->controller();
  c.frameActions().addFrame(100);
  c.frameActions().addFrame(100);
  c.setActiveFrame(c.frames()[1].id);
  EXPECT_TRUE(app->onionFrames().before.empty()) << "off";
  timelineShell().onToggleOnion();
  app->settings().setSetting("onion.after", 3);
  App::OnionFrames onion = app->onionFrames();
  ASSERT_EQ(onion.before.size(), 1u);
  EXPECT_EQ(onion.before[0], c.frameComposite(c.frames()[0].id));
  EXPECT_EQ(onion.after.size(), 1u) << "only the frames that exist";
  app->playback().play();
  EXPECT_TRUE(app->onionFrames().after.empty());
  app->playback().stop();
}

TEST_F(StageTest, TheShellsViewStateAndTextDraftReachTheCanvas) {
  CanvasView& canvas = app->widgets().canvas();
  entry("view.pixelGrid")->trigger();
  EXPECT_FALSE(canvas.scene().showGrid);
  app->runCommand("onToggleIsoGuide");
  EXPECT_TRUE(canvas.scene().showIsoGuide);

  // The draft's font and scale shape both the preview and the stamp.
  EditorController& c = app->controller();
  app->switchTool("text");
  panelShell().textDraft().scale = 2;
  canvas.edits().setTextDraft("A");
  ASSERT_TRUE(canvas.scene().textPreview.has_value());
  const std::size_t lit = canvas.scene().textPreview->points.size();
  EXPECT_GT(lit, 0u);
  canvas.edits().stampText(1, 1);
  const Cel& cel = c.editor().doc().cels.begin()->second;
  EXPECT_EQ(static_cast<std::size_t>(std::count_if(cel.pixels->begin(), cel.pixels->end(),
                                                   [](std::uint8_t v) { return v != 0; })),
            lit);
  app->switchTool("pen");
  EXPECT_FALSE(canvas.scene().textPreview.has_value()) << "only the text tool previews";
}

TEST_F(StageTest, TheTransformBarShowsWhileTheSessionIsOpen) {
  EditorController& c = app->controller();
  c.strokes().start();
  c.strokes().setPixel(3, 3);
  c.endStroke();
  SessionBars& bars = app->widgets().sessionBars();
  app->switchTool("transform");
  ASSERT_TRUE(c.transforms().session().has_value());
  app->refreshMenus();
  EXPECT_EQ(bars.kind(), SessionBarKind::Transform);
  EXPECT_EQ(bars.hint().text().toStdString(), app->strings().text("warp.hintFree"));
  // Switching on to the pen cancels the session; from the pen, mesh begins one.
  app->switchTool("pen");
  EXPECT_FALSE(c.transforms().session().has_value());
  app->switchTool("mesh");
  EXPECT_TRUE(c.transforms().session().has_value());
  press(window, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(c.transforms().session().has_value());
  EXPECT_EQ(c.tools().currentTool(), "pen");
  EXPECT_EQ(bars.kind(), SessionBarKind::None);
}

// The transform bar's hint names what the open session is: its kind, or the tween's end pose.
TEST_F(StageTest, TheTransformBarsHintNamesTheOpenSession) {
  EditorController& c = app->controller();
  c.strokes().start();
  c.strokes().setPixel(3, 3);
  c.endStroke();
  c.frameActions().addFrame(100);
  c.setActiveFrame(c.frames()[0].id);
  const EntityId layer = c.activeLayerId();
  const std::vector<EntityId> frames{c.frames()[0].id, c.frames()[1].id};
  const struct {
    const char* road;
    std::function<void()> open;
    const char* hint;
  } cases[] = {
      {"the mesh tool", [this] { app->switchTool("mesh"); }, "warp.hintMesh"},
      {"the puppet tool", [this] { app->switchTool("puppet"); }, "warp.hintPuppet"},
      {"a keyframe over the cel range",
       [&] { timelineShell().onKeyframeRange(layer, frames, "freeTransform"); },
       "warp.hintTweenPending"},
  };
  SessionBars& bars = app->widgets().sessionBars();
  for (const auto& k : cases) {
    k.open();
    app->refreshMenus();
    ASSERT_EQ(bars.kind(), SessionBarKind::Transform) << k.road;
    EXPECT_EQ(bars.hint().text().toStdString(), app->strings().text(k.hint)) << k.road;
    app->cancelTransform();
  }
}

TEST_F(StageTest, FocusModeAndTheResizeDraftBar) {
  auto* rail = new QWidget;
  app->widgets().place(WindowSlot::ToolRail, rail);
  app->runCommand("onToggleFocusMode");
  EXPECT_FALSE(rail->isVisibleTo(&window));
  EXPECT_TRUE(entry("view.focusMode")->isChecked());
  app->runCommand("onToggleFocusMode");
  EXPECT_TRUE(rail->isVisibleTo(&window));

  SessionBars& bars = app->widgets().sessionBars();
  entry("edit.resizeByDrag")->trigger();
  ASSERT_EQ(bars.kind(), SessionBarKind::Resize);
  canvasShell().setResizeDraftBounds(-2, 0, 40, 20);
  EXPECT_EQ(bars.detail().text(), "New size 42 × 20");
  // Another tab: the draft does not count there, and keys pass.
  const TabId first = app->tabs().activeTabId();
  app->runCommand("onNewTab");
  app->refreshMenus();
  EXPECT_EQ(bars.kind(), SessionBarKind::None);
  app->tabs().activateTab(first);
  app->refreshMenus();
  EXPECT_EQ(bars.kind(), SessionBarKind::Resize);
  press(window, Qt::Key_Return, Qt::NoModifier);
  EXPECT_EQ(app->controller().editor().doc().width, 42);
  EXPECT_EQ(app->controller().editor().doc().height, 20);
  EXPECT_EQ(bars.kind(), SessionBarKind::None);
}

}  // namespace
}  // namespace zek::testing

namespace zek::testing {
namespace {

TEST(TransformReadout, RoundsThePercentagesAndAlwaysShowsOneDecimal) {
  const struct {
    QuadScale scale;
    const char* shown;
  } cases[] = {
      {{100, 100, 0}, "W100% H100% ∠0.0°"},
      {{49.5, 150.4, -0.04}, "W50% H150% ∠0.0°"},  // halves up, never -0.0
      {{100, 100, 12.25}, "W100% H100% ∠12.3°"},
      {{100, 100, -12.25}, "W100% H100% ∠-12.2°"},
  };
  for (const auto& c : cases) EXPECT_EQ(transformReadout(c.scale), c.shown) << c.shown;
}

TEST_F(StageTest, TheSessionBarsControlsChangeTheirSessions) {
  EditorController& c = app->controller();
  c.strokes().start();
  c.strokes().setPixel(3, 3);
  c.endStroke();
  c.frameActions().addFrame(100);
  c.frameActions().addFrame(100);
  const EntityId layer = c.activeLayerId();
  const EntityId first = c.frames()[0].id, last = c.frames()[2].id;
  SessionControls& controls = app->widgets().sessionBars().controls();

  ASSERT_TRUE(c.tweenSessionActions().beginTweenWaveSession(layer, first, last));
  app->refreshMenus();
  ASSERT_EQ(app->widgets().sessionBars().kind(), SessionBarKind::Wave);
  controls.axis(true).click();
  EXPECT_EQ(c.tweenSessions().wave->wave.axis, "y");
  EXPECT_EQ(controls.anchor(1).text(), "Left");
  const int amplitude = c.tweenSessions().wave->wave.amplitude;
  controls.amplitude().plusButton()->click();
  EXPECT_EQ(c.tweenSessions().wave->wave.amplitude, amplitude + 1);
  controls.anchor(2).click();
  EXPECT_EQ(c.tweenSessions().wave->wave.anchor, "high");
  controls.anchor(0).click();
  EXPECT_FALSE(c.tweenSessions().wave->wave.anchor.has_value());
  stageSessions().cancelWaveSession();

  ASSERT_TRUE(c.tweenSessionActions().beginTweenPathSession(layer, first, last));
  app->refreshMenus();
  controls.smooth().click();
  EXPECT_FALSE(c.tweenSessions().path->smooth);
  controls.closed().click();
  EXPECT_TRUE(c.tweenSessions().path->closed);
  stageSessions().cancelPathSession();

  app->switchTool("mesh");
  app->refreshMenus();
  const int cols = c.transforms().meshData()->cols;
  controls.cols().plusButton()->click();
  EXPECT_EQ(c.transforms().meshData()->cols, cols + 1);
  controls.handles().click();
  EXPECT_EQ(c.transformActions().transformKind(), "bezierMesh");
  EXPECT_TRUE(controls.handles().isChecked());
  EXPECT_FALSE(controls.keyframe().isEnabled()) << "no cel range";
  timelineShell().setCelRange(CelRange{layer, {first, c.frames()[1].id}});
  EXPECT_TRUE(controls.keyframe().isEnabled());
}

// Every entry of the in-window menu bar runs a handler of the command table, in both
// languages, and its item carries the entry's text. The About, update and preview windows are
// built elsewhere; until their handlers exist their entries stay disabled.
TEST_F(StageTest, EveryMenuEntryHasItsHandlerInBothLanguages) {
  const std::set<std::string> builtElsewhere{"onOpenAbout", "onCheckForUpdates", "onOpenPreview",
                                             "onOpenAnimPreview"};
  for (const char* language : {"en", "ja"}) {
    app->settings().setSetting("ui.language", language);
    app->refreshMenus();
    int entries = 0;
    for (const Menu& menu : filterMenuVariant(
             buildMenuTemplate(app->strings(), app->menuState(), false), MenuOnly::InWindow))
      for (const MenuItem& item : menu.items) {
        if (item.kind == MenuItemKind::Separator || item.action.empty()) continue;
        ++entries;
        QAction* shown = app->menuBar().action(item.id);
        ASSERT_NE(shown, nullptr) << item.id;
        EXPECT_EQ(shown->text().section('\t', 0, 0).remove('&').toStdString(), item.label)
            << item.id;
        const bool has = app->handler(item.action) != nullptr;
        EXPECT_TRUE(has || builtElsewhere.count(item.action)) << item.id << " runs no handler";
        if (!has) {
          EXPECT_FALSE(shown->isEnabled()) << item.id;
        }
      }
    EXPECT_GT(entries, 60) << language;
  }
}

// The pane handles are drawn in the window's theme, carry their labels and resize their panes.
TEST_F(StageTest, ThePaneHandlesAreThemedSeparatorsThatResize) {
  WindowLayout& layout = app->widgets().layout();
  PaneHandle& panel = layout.panelHandle();
  PaneHandle& timeline = layout.timelineHandle();
  EXPECT_EQ(panel.accessibleName().toStdString(), app->strings().text("app.panelResizeAria"));
  EXPECT_EQ(timeline.toolTip().toStdString(), app->strings().text("app.timelineResizeHint"));
  for (const char* theme : {"light", "dark"}) {
    app->settings().setSetting("appearance.theme", theme);
    const PanelTheme& colors = panelThemeFor(&panel);
    for (PaneHandle* handle : {&panel, &timeline}) {
      const QImage shot = handle->grab().toImage();
      ASSERT_FALSE(shot.isNull());
      EXPECT_EQ(shot.pixelColor(0, 0), colors.surface) << theme;
      const QPoint middle(shot.width() / 2, shot.height() / 2);
      EXPECT_EQ(shot.pixelColor(middle), colors.border) << theme;
    }
  }
  // Dragging the side panel's handle far left stops at 640 px.
  const QPoint at = panel.rect().center();
  QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, at);
  QMouseEvent move(QEvent::MouseMove, QPointF(at),
                   QPointF(panel.mapToGlobal(QPoint(-2000, at.y()))), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&panel, &move);
  QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(layout.panelWidth(), 640);
  QTest::mouseDClick(&timeline, Qt::LeftButton, Qt::NoModifier, timeline.rect().center());
  EXPECT_EQ(layout.timelineHeight(), std::nullopt);
}

}  // namespace
}  // namespace zek::testing
