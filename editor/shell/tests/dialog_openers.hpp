#pragma once
// Every kind of dialog of the window, each opened the way a person opens it, for the tests
// that walk them all (their theme, their fit). The palette must hold at least two colours.
#include <QAbstractButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <utility>
#include <vector>

#include "app_fixture.hpp"
#include "panels/palette/palette_board.hpp"
#include "panels/palette/palette_panel.hpp"
#include "shell/about/about_dialog.hpp"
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

using DialogOpener = std::pair<const char*, std::function<void()>>;

inline std::vector<DialogOpener> everyDialog(AppTest& test) {
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(QColor("#336699"));
  EXPECT_TRUE(picture.save(QString::fromStdString(test.path("picture.png"))));
  App* app = test.app.get();
  QWidget* window = &test.window;
  const auto command = [app](const char* name) { return [app, name] { ASSERT_TRUE(app->runCommand(name)); }; };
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
           for (const auto& [index, mods] : {std::pair{1, Qt::NoModifier}, std::pair{2, Qt::ControlModifier}})
             if (auto* board = dynamic_cast<PaletteBoard*>(w); board && !board->swatchRect(index).isEmpty())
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
  };
}

}  // namespace zek::testing
