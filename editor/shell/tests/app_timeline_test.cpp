// The timeline in the window: its cel range feeds the transform bar's keyframe button, its cel
// menu's sessions settle what is open and tell the user what to do, and its transport bar
// names its shortcuts, follows playback however playback stopped and opens the animation
// preview from the play button's menu.
#include <QPushButton>
#include <QTest>

#include "app_fixture.hpp"
#include "panels/timeline/timeline_panel.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/stage/session_bars.hpp"
#include "shell/stage/session_controls.hpp"
#include "ui/keymap/keymap.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/menu_rows.hpp"

namespace zek::testing {
namespace {

struct TimelineShellTest : AppTest {
  void SetUp() override {
    start(R"({"ui.language": "en", "doc.newWidth": 16, "doc.newHeight": 16})");
    window.resize(1000, 760);
    window.show();
    EditorController& c = app->controller();
    c.strokes().start();
    c.strokes().setPixel(3, 3);
    c.endStroke();
    c.frameActions().addFrame(100);
    c.frameActions().addFrame(100);
    timeline = widgetOfType<Timeline>(window);
    ASSERT_NE(timeline, nullptr);
  }
  std::string text(const char* key) { return app->strings().text(key); }
  std::vector<EntityId> frames() {
    std::vector<EntityId> out;
    for (const Frame& f : app->controller().frames()) out.push_back(f.id);
    return out;
  }

  Timeline* timeline = nullptr;
};

TEST_F(TimelineShellTest, TheKeyframeButtonMakesATweenOverTheTimelinesCelRange) {
  EditorController& c = app->controller();
  TimelineGrid* grid = timeline->grid();
  QWidget* view = grid->viewport();
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grid->celRect(0, 0).center());
  QTest::mouseMove(view, grid->celRect(0, 2).center());
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, grid->celRect(0, 2).center());
  ASSERT_TRUE(app->celRange());
  EXPECT_EQ(app->celRange()->frameIds, frames());
  c.setActiveFrame(frames().front());  // the drawing to pose
  app->switchTool("transform");
  SessionControls& controls = app->widgets().sessionBars().controls();
  ASSERT_TRUE(controls.keyframe().isEnabled());
  controls.keyframe().click();
  ASSERT_EQ(c.tweens().size(), 1u) << noticeText();
  EXPECT_EQ(c.tweens()[0].frameIds, frames());
  EXPECT_EQ(noticeText(), text("notice.tweenCreated"));
  EXPECT_EQ(c.tools().currentTool(), "pen");
  // A single cel is no range for a tween.
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, grid->celRect(0, 0).center());
  EXPECT_EQ(app->celRange()->frameIds.size(), 1u);
  app->switchTool("transform");
  EXPECT_FALSE(controls.keyframe().isEnabled());
}

TEST_F(TimelineShellTest, TheCelMenusSessionsSettleWhatIsOpenAndPrompt) {
  EditorController& c = app->controller();
  const EntityId layer = c.activeLayerId();
  // A pose span: the mesh tool, the prompt; Enter's commit makes the span.
  timelineShell().onKeyframeRange(layer, frames(), "mesh");
  EXPECT_EQ(c.tools().currentTool(), "mesh");
  EXPECT_TRUE(c.transforms().session());
  EXPECT_EQ(noticeText(), text("notice.tweenPosePrompt"));
  stageSessions().commitTransform();
  ASSERT_EQ(c.tweens().size(), 1u);
  const EntityId span = c.tweens()[0].id;
  // Reopened: the transform of the span's kind with its tool.
  timelineShell().onOpenTweenSession(span);
  EXPECT_TRUE(c.transforms().session());
  EXPECT_EQ(c.tools().currentTool(), "mesh");
  app->cancelTransform();
  timelineShell().onBakeTween(span);
  EXPECT_TRUE(c.tweens().empty());
  EXPECT_EQ(noticeText(), text("notice.tweenBaked"));
  // A wave, then a path: the path cancels the wave; an empty start frame is refused.
  timelineShell().onWaveRange(layer, frames());
  EXPECT_TRUE(c.tweenSessions().wave);
  EXPECT_EQ(noticeText(), text("notice.wavePrompt"));
  timelineShell().onPathRange(layer, frames());
  EXPECT_FALSE(c.tweenSessions().wave);
  EXPECT_TRUE(c.tweenSessions().path);
  EXPECT_EQ(noticeText(), text("notice.pathPrompt"));
  stageSessions().cancelPathSession();
  c.layerActions().addLayer();
  timelineShell().onPathRange(c.activeLayerId(), frames());
  EXPECT_FALSE(c.tweenSessions().path);
  EXPECT_EQ(noticeText(), text("notice.pathEmptyStart"));
  // A transform open when a wave begins is cancelled first.
  c.setActiveLayer(layer);
  c.setActiveFrame(frames().front());
  app->switchTool("transform");
  ASSERT_TRUE(c.transforms().session());
  timelineShell().onWaveRange(layer, frames());
  EXPECT_FALSE(c.transforms().session());
  EXPECT_TRUE(c.tweenSessions().wave) << noticeText();
}

TEST_F(TimelineShellTest, TheTransportNamesItsShortcutsAndFollowsPlaybackHoweverItStops) {
  EXPECT_EQ(timeline->button("timeline.firstFrame")->toolTip().toStdString(),
            text("timeline.firstFrame") + "  " +
                app->keymap().display(KeymapCommand::timelineFirstFrame));
  EXPECT_TRUE(timeline->button("timeline.lastFrame")->toolTip().endsWith("End"));
  QPushButton* play = timeline->button("timeline.play");
  // Glyph, tooltip and accessible name of the button: the stop state while playing.
  const auto shows = [play](const char* glyph, const char* label) {
    return play->text() == QString::fromUtf8(glyph) && play->toolTip() == label &&
           play->accessibleName() == label;
  };
  const char* kPlay = "\u25b6";
  const char* kStop = "\u25a0";
  EXPECT_TRUE(shows(kPlay, "Play"));
  play->click();
  EXPECT_TRUE(shows(kStop, "Stop"));
  // Each frame the playback shows keeps the stop state.
  for (int step = 0; step < 4; ++step) {
    const EntityId before = app->controller().activeFrameId();
    scheduler.advance(100);
    EXPECT_NE(app->controller().activeFrameId(), before) << "step " << step;
    EXPECT_TRUE(shows(kStop, "Stop")) << "step " << step;
  }
  app->playback().stop();
  EXPECT_TRUE(shows(kPlay, "Play"));
  app->playback().play();
  EXPECT_TRUE(shows(kStop, "Stop"));
  app->runCommand("onNewTab");  // switching tabs stops playback
  EXPECT_FALSE(app->playback().playing());
  EXPECT_TRUE(shows(kPlay, "Play"));
}

TEST_F(TimelineShellTest, ThePlayButtonsMenuOpensTheAnimationPreview) {
  QPushButton* play = timeline->button("timeline.play");
  emit play->customContextMenuRequested(QPoint(4, 4));
  auto provider = ContextMenuProvider::of(play);
  ASSERT_TRUE(provider.ok() && (*provider)->popup());
  const auto rows = (*provider)->popup()->findChildren<MenuListItem*>("menuItem");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0]->text().toStdString(), text("menu.view.animPreview"));
  ASSERT_TRUE(rows[0]->isEnabled());
  const std::size_t before = app->floats().floats().size();
  rows[0]->click();
  ASSERT_EQ(app->floats().floats().size(), before + 1);
  EXPECT_TRUE(app->floats().floats().back().autoplay);
}

}  // namespace
}  // namespace zek::testing
