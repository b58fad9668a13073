#pragma once
// The shell's widgets in the main window: the tab bar, the active document's view, the
// status line with the notice, and the menus.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/view/view_subscribers.hpp"
#include "shell/app/notices.hpp"
#include "shell/app/window_layout.hpp"
#include "ui/keymap/keymap.hpp"

class QAction;
class QLabel;
class QMainWindow;

namespace zek {

namespace strings {
class StringTable;
}
class App;
class CanvasHost;
class CanvasView;
class Clock;
class ContextMenuProvider;
class SettingsReader;
class StatusBar;
class TabStrip;

// One menu entry: its label key, the shortcut command shown beside it and its handler; an
// entry without a label key is a separator.
struct MenuEntry {
  std::string labelKey;
  std::optional<KeymapCommand> command;
  std::function<void()> run;
};
struct MenuSection {
  std::string titleKey;
  std::vector<MenuEntry> entries;
};

class AppWidgets {
 public:
  AppWidgets(QMainWindow& window, App& app);
  ~AppWidgets();

  // The tab bar, the view's document and the window title after a change of the tabs.
  void syncTabs();
  // The dirty marks of the tab bar, after a document changed.
  void relabelTabs();
  // The canvas reads its settings again (after any change of the settings).
  void canvasSettingsChanged();
  // Builds the menu bar again (after a change of the language or the shortcuts).
  void buildMenus(const std::vector<MenuSection>& sections, const Keymap& keymap,
                  const strings::StringTable& strings);

  // Puts a pane in its place of the window.
  void place(WindowSlot slot, QWidget* pane);

  CanvasView& canvas() { return *canvas_; }
  CanvasHost& canvasHost() { return *canvasHost_; }
  TabStrip& tabBar() { return *tabBar_; }
  StatusBar& statusBar() { return *status_; }
  QAction* menuAction(const std::string& labelKey) const;

 private:
  // The tab strip's choices go to the tab list (app_tab_strip.cpp).
  void connectTabStrip();

  QMainWindow& window_;
  App& app_;
  TabStrip* tabBar_ = nullptr;
  std::unique_ptr<WindowLayout> layout_;
  CanvasView* canvas_ = nullptr;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<SettingsReader> canvasSettings_;
  std::unique_ptr<CanvasHost> canvasHost_;
  ContextMenuProvider* contextMenus_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  StatusBar* status_ = nullptr;
  std::vector<std::pair<std::string, QAction*>> actions_;
  ViewSubscription viewSubscription_ = 0;
};

}  // namespace zek
