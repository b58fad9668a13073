// The panels around the stage, joined to the controller and the tab list.
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app_fixture.hpp"
#include "panels/common/tool_button.hpp"
#include "panels/dock/dock.hpp"
#include "panels/dock/side_lists.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "panels/rail/tool_rail.hpp"
#include "panels/tabs/tab_strip.hpp"
#include "ui/strings/string_table.hpp"

namespace zek::testing {
namespace {

template <class T>
T* panel(QWidget& window) {
  for (QWidget* w : window.findChildren<QWidget*>())
    if (auto* p = dynamic_cast<T*>(w)) return p;
  return nullptr;
}

void clickButton(QAbstractButton* b) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), b->mapToGlobal(QPointF(3, 3)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), b->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b, &press);
  QApplication::sendEvent(b, &release);
}

using PanelHookupTest = AppTest;

TEST_F(PanelHookupTest, TheRailSetsTheToolAndTheBarShowsAndChangesItsOptions) {
  start();
  window.resize(1280, 800);
  window.show();
  auto* rail = panel<ToolRail>(window);
  auto* bar = panel<ToolOptionsBar>(window);
  ASSERT_TRUE(rail && bar);
  clickButton(rail->toolButton("move"));
  EXPECT_EQ(app->controller().currentTool(), "move");
  EXPECT_TRUE(rail->toolButton("move")->active());
  auto* all = dynamic_cast<QAbstractButton*>(
      bar->control(QString::fromStdString(app->strings().text("tool.move.scopeAllTitle"))));
  ASSERT_TRUE(all);
  clickButton(all);
  EXPECT_EQ(app->controller().moveScope(), "all");
  // A tool set elsewhere (a shortcut) reaches the rail after the key is let go.
  app->controller().setCurrentTool("eraser");
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_E, Qt::NoModifier, "e");
  QApplication::sendEvent(&window, &up);
  QApplication::processEvents();
  EXPECT_TRUE(rail->toolButton("eraser")->active());
  EXPECT_EQ(bar->state().tool, "eraser");
}

TEST_F(PanelHookupTest, ASelectionBringsItsListToTheFrontAndSavingOpensTheNewName) {
  start();
  auto* dock = panel<Dock>(window);
  auto* saved = panel<SavedSelectionList>(window);
  ASSERT_TRUE(dock && saved);
  EXPECT_EQ(dock->activeKey(), "layers");
  app->controller().selectAll();
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
  QApplication::sendEvent(&window, &up);
  QApplication::processEvents();
  EXPECT_EQ(dock->activeKey(), "selection");
  clickButton(saved->saveButton());
  ASSERT_EQ(app->controller().selections().size(), 1u);
  QLineEdit* name = saved->renameField();
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), "selection-1");
  name->setText("hat");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(name, &enter);
  QApplication::processEvents();
  EXPECT_EQ(app->controller().selections()[0].name, "hat");

  // Without a live selection or a saved one the dock falls back to the layers.
  app->controller().clearSelection();
  app->controller().deleteSavedSelection(app->controller().selections()[0].id);
  QApplication::processEvents();
  EXPECT_EQ(dock->activeKey(), "layers");
  EXPECT_FALSE(dock->chip("selection"));
}

TEST_F(PanelHookupTest, TheTabStripMakesClosesAndSelectsTabs) {
  start();
  auto* strip = panel<TabStrip>(window);
  ASSERT_TRUE(strip);
  ASSERT_EQ(strip->tabs().size(), 1u);
  strip->newTabButton()->click();
  ASSERT_EQ(app->tabs().tabs().size(), 2u);
  ASSERT_EQ(strip->tabs().size(), 2u);
  const std::string first = app->tabs().tabs()[0]->id;
  EXPECT_EQ(strip->activeId(), app->tabs().tabs()[1]->id);
  strip->onSelect(first);
  EXPECT_EQ(app->tabs().activeTabId(), first);
  EXPECT_EQ(strip->activeId(), first);
  strip->onCloseOthers(first);
  EXPECT_EQ(app->tabs().tabs().size(), 1u);
  EXPECT_EQ(strip->tabs().size(), 1u);
  EXPECT_TRUE(strip->tabs()[0].untitled);
}

}  // namespace
}  // namespace zek::testing
