#pragma once
// The window's every kind of dialog and context menu, each opened by the road a person takes,
// for the tests that look at all of them (their theme, their fit, their controls, their
// language). The palette must hold at least two colours for the ramp (addTwoColours). The
// questions of the exports and of the import come last: they add a colour cycle and a frame to
// the document and open an imported one in a tab of its own.
#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>

#include "../../formats/tests/aseprite_test_writer.hpp"
#include "app_fixture.hpp"
#include "canvas/view/canvas_view.hpp"
#include "core/util/base64.hpp"
#include "core/util/json.hpp"
#include "formats/image/image_codec.hpp"
#include "panels/layers/layers_panel.hpp"
#include "panels/palette/palette_board.hpp"
#include "panels/palette/palette_panel.hpp"
#include "panels/tabs/tab_strip.hpp"
#include "panels/timeline/timeline_grid.hpp"
#include "shell/about/about_dialog.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/stage/session_bars.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "shell/underlay/underlay_bar.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/modal.hpp"

namespace zek::testing {

// The dialog opened last, or null.
inline Modal* topModal(QWidget& window) {
  Modal* top = nullptr;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (auto* m = dynamic_cast<Modal*>(w); m && m->isVisible()) top = m;
  return top;
}

// Dismisses every open dialog, the top one first, and lets them go.
inline void closeDialogs(QWidget& window) {
  for (int i = 0; i < 4; ++i)
    if (Modal* m = topModal(window); m && m->onDismiss) m->onDismiss();
  for (QWidget* w : window.findChildren<QWidget*>())
    if (auto* m = dynamic_cast<Modal*>(w); m && m->isVisible()) m->hide();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// Two swatches for the palette's menu and the ramp generator.
inline void addTwoColours(App& app) {
  ASSERT_FALSE(app.controller().paletteActions().importPalette({"#ff0000", "#3366ff"},
                                                               Json::array({nullptr, nullptr})));
}

inline ContextMenuProvider& contextMenus(QWidget& window) {
  return **ContextMenuProvider::of(&window);
}

// Right-clicks over the widget until a menu opens (the first row, cel or swatch), or null.
inline MenuList* menuOn(QWidget& window, QWidget* target) {
  for (int y = 4; y < target->height(); y += 6)
    for (int x = 4; x < target->width(); x += 12) {
      QWidget* under = target->childAt(x, y);
      if (!under) under = target;
      const QPoint local = under->mapFrom(target, QPoint(x, y));
      QContextMenuEvent event(QContextMenuEvent::Mouse, local, under->mapToGlobal(local));
      QApplication::sendEvent(under, &event);
      QApplication::processEvents();
      if (MenuList* popup = contextMenus(window).popup()) return popup;
    }
  return nullptr;
}

using DialogOpener = std::pair<const char*, std::function<void()>>;

// Every kind of dialog, by name, with what opens it; after it, topModal() is that dialog.
inline std::vector<DialogOpener> everyDialog(AppTest& test) {
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(QColor("#336699"));
  EXPECT_TRUE(picture.save(QString::fromStdString(test.path("picture.png"))));
  // An Aseprite picture of 300 colours, which an import asks to reduce.
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 300; ++i)
    pixels.insert(pixels.end(), {std::uint8_t(i % 256), std::uint8_t(i / 256), 9, 255});
  asetest::AseWriter ase(300, 1, 32);
  ase.frame().layer("Sky").cel(0, 0, 0, 300, 1, pixels, true);
  const asetest::Bytes aseBytes = ase.bytes();
  std::ofstream(test.path("many.aseprite"), std::ios::binary)
      .write(reinterpret_cast<const char*>(aseBytes.data()),
             static_cast<std::streamsize>(aseBytes.size()));
  App* app = test.app.get();
  QWidget* window = &test.window;
  const auto command = [app](const char* name) {
    return [app, name] { ASSERT_TRUE(app->runCommand(name)); };
  };
  const auto settingsPage = [app, window](const char* id) {
    return [app, window, id] {
      ASSERT_TRUE(app->runCommand("onOpenSettings"));
      auto* category = topModal(*window)->findChild<QAbstractButton*>(QString("cat-") + id);
      ASSERT_TRUE(category);
      category->click();
    };
  };
  return {
      {"settings: display", settingsPage("display")},
      {"settings: input", settingsPage("input")},
      {"settings: isometric", settingsPage("iso")},
      {"settings: colour", settingsPage("color")},
      {"settings: shortcuts", settingsPage("keymap")},
      {"settings: agent", settingsPage("agent")},
      {"about", command("onOpenAbout")},
      {"licences",
       [app, window] {
         ASSERT_TRUE(app->runCommand("onOpenAbout"));
         auto* about = dynamic_cast<AboutDialog*>(topModal(*window));
         ASSERT_TRUE(about);
         about->openLicences();
       }},
      {"update", command("onCheckForUpdates")},
      {"canvas size", command("onCanvasSize")},
      {"document settings", command("onDocSettings")},
      {"png sequence export", command("onExportSequence")},
      {"sprite sheet export", command("onExportSpriteSheet")},
      {"autotile export", command("onExportAutotile")},
      {"autotile template", command("onNewAutotileTemplate")},
      {"time-lapse", command("onOpenTimelapse")},
      {"image import",
       [app, &test] {
         ASSERT_TRUE(app->runCommand("onImportImage"));
         test.answer(test.path("picture.png"));
         test.drainMainThread();
       }},
      {"close question",
       [app, &test] {
         edit(test.active());
         ASSERT_TRUE(app->runCommand("onCloseTab"));
       }},
      {"colour ramp",
       [window] {
         auto* panel = widgetOfType<PalettePanel>(*window);
         ASSERT_TRUE(panel);
         // The two colours wherever they wait, on the grid or in the tray.
         for (QWidget* w : panel->findChildren<QWidget*>())
           for (const auto& [index, mods] :
                {std::pair{1, Qt::NoModifier}, std::pair{2, Qt::ControlModifier}})
             if (auto* board = dynamic_cast<PaletteBoard*>(w);
                 board && !board->swatchRect(index).isEmpty())
               QTest::mouseClick(board, Qt::LeftButton, mods, board->swatchRect(index).center());
         ASSERT_EQ(panel->selection().indices.size(), 2u);
         panel->openRampGenerator();
       }},
      {"lospec palette",
       [window] {
         auto* button = window->findChild<QToolButton*>("palette-palette.importLospec");
         ASSERT_TRUE(button);
         button->click();
       }},
      {"gif colour-cycle question",
       [app] {
         EditorController& c = app->controller();
         if (c.editor().doc().ramps.empty()) {
           const auto ramp = c.paletteActions().addRamp({1, 2});
           ASSERT_TRUE(ramp);
           ASSERT_FALSE(c.paletteActions().setRampCycle(
               *ramp, {{"stepMs", 100}, {"direction", "forward"}, {"enabled", true}}));
         }
         ASSERT_TRUE(app->runCommand("onExportGif"));
       }},
      {"psd export frame question",
       [app] {
         if (app->controller().frames().size() < 2) app->controller().frameActions().addFrame(100);
         ASSERT_TRUE(app->runCommand("onExportPsd"));
       }},
      {"import colour question",
       [app, &test] {
         ASSERT_TRUE(app->runCommand("onOpen"));
         test.answer(test.path("many.aseprite"));
         test.settle();
       }},
      {"import report",
       [app, &test] {
         ASSERT_TRUE(app->runCommand("onOpen"));
         test.answer(test.path("many.aseprite"));
         test.settle();
         ConfirmDialog* question = app->importQuestion();
         ASSERT_TRUE(question);
         question->buttons().back()->click();  // the reduction
         test.settle();
       }},
      {"quit question",
       [window, &test] {
         edit(test.active());
         QAction* quit = window->findChild<QAction*>("file.quit");
         ASSERT_TRUE(quit);
         quit->trigger();
       }},
  };
}

using MenuTargets = std::pair<const char*, std::function<std::vector<QWidget*>()>>;

// Every kind of context menu, by name, with the widgets a right-click opens it on.
inline std::vector<MenuTargets> everyContextMenu(AppTest& test) {
  App* app = test.app.get();
  QWidget* window = &test.window;
  return {
      {"canvas", [app] { return std::vector<QWidget*>{&app->canvasView()}; }},
      {"layers", [window] { return std::vector<QWidget*>{widgetOfType<LayerRowsView>(*window)}; }},
      {"timeline",
       [window] { return std::vector<QWidget*>{widgetOfType<TimelineGrid>(*window)->viewport()}; }},
      {"tab strip", [window] { return std::vector<QWidget*>{widgetOfType<TabStrip>(*window)}; }},
      {"palette",
       [window] {
         std::vector<QWidget*> all;
         for (QWidget* w : window->findChildren<QWidget*>())
           if (dynamic_cast<PaletteBoard*>(w)) all.push_back(w);
         return all;
       }},
  };
}

// A bar over the stage, the road that opens it and the buttons that end its session.
struct StageBarRoad {
  const char* road;
  std::function<void()> open;
  QWidget* bar;
  std::vector<QAbstractButton*> ends;
};

// Every kind of bar over the stage, each session's kinds apart (their controls differ). To
// have something to open, draws a line on the first of three frames, adds a pose span over
// them and a saved deformer, and gives the tab a reference picture.
inline std::vector<StageBarRoad> everyStageBar(AppTest& test) {
  App& app = *test.app;
  EditorController& c = app.controller();
  for (int x = 4; x < 20; ++x) {
    c.strokes().start();
    c.strokes().setPixel(x, 4);
    c.endStroke();
  }
  c.frameActions().addFrame(100);
  c.frameActions().addFrame(100);
  const EntityId layer = c.activeLayerId();
  const std::vector<EntityId> frames{c.frames()[0].id, c.frames()[2].id};
  test.timelineShell().onKeyframeRange(layer, frames, "freeTransform");
  test.stageSessions().commitTransform();
  EXPECT_EQ(c.editor().doc().tweens.size(), 1u);
  const EntityId span = c.editor().doc().tweens.empty() ? "" : c.editor().doc().tweens[0].id;
  c.setActiveFrame(c.frames()[0].id);
  app.switchTool("transform");
  c.transformActions().armWarpCheckpoint();
  c.transformActions().setTransformCorners({{2, 0}, {26, 0}, {26, 12}, {2, 12}});
  c.transformActions().saveCurrentDeformer();
  app.cancelTransform();
  EXPECT_EQ(c.editor().doc().deformers.size(), 1u);
  const EntityId deformer =
      c.editor().doc().deformers.empty() ? "" : c.editor().doc().deformers[0].id;
  const RgbaImage picture{100, 50, std::vector<std::uint8_t>(100 * 50 * 4, 200)};
  EXPECT_TRUE(
      app.underlay().setReference({{"png", bytesToBase64(encodePng(picture).value())}}).ok());

  SessionBars& s = app.widgets().sessionBars();
  UnderlayBar& u = app.widgets().underlayBar();
  const std::vector<QAbstractButton*> ends{&s.cancel(), &s.apply()};
  App* a = &app;
  TimelineShell* timeline = &test.timelineShell();
  return {
      {"free transform", [a] { a->switchTool("transform"); }, &s, ends},
      {"mesh", [a] { a->switchTool("mesh"); }, &s, ends},
      {"Bézier mesh",
       [a] {
         a->switchTool("mesh");
         a->controller().transformActions().setMeshHandles(true);
       },
       &s, ends},
      {"puppet", [a] { a->switchTool("puppet"); }, &s, ends},
      {"keyframe pose", [=] { timeline->onKeyframeRange(layer, frames, "freeTransform"); }, &s,
       ends},
      {"mesh keyframe pose", [=] { timeline->onKeyframeRange(layer, frames, "mesh"); }, &s, ends},
      {"a pose span opened again", [=] { timeline->onOpenTweenSession(span); }, &s, ends},
      {"a saved deformer", [&test, deformer] { test.panelShell().onEditDeformer(deformer); }, &s,
       ends},
      {"wave", [=] { timeline->onWaveRange(layer, frames); }, &s, ends},
      {"path", [=] { timeline->onPathRange(layer, frames); }, &s, ends},
      {"resize by drag", [a] { ASSERT_TRUE(a->runCommand("onResizeByDrag")); }, &s, ends},
      {"underlay", [a] { a->underlay().adjustStart(); }, &u, {&u.done()}},
  };
}

// A fixture with the tour at hand.
struct WindowTour : AppTest {
  Modal* topModal() { return zek::testing::topModal(window); }
  void closeAll() { closeDialogs(window); }
  void addTwoColours() { zek::testing::addTwoColours(*app); }
  ContextMenuProvider& menus() { return contextMenus(window); }
  MenuList* menuOn(QWidget* target) { return zek::testing::menuOn(window, target); }
  std::vector<DialogOpener> everyDialog() { return zek::testing::everyDialog(*this); }
  std::vector<MenuTargets> everyContextMenu() { return zek::testing::everyContextMenu(*this); }
  std::vector<StageBarRoad> everyStageBar() { return zek::testing::everyStageBar(*this); }
};

}  // namespace zek::testing
