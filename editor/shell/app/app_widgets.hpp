#pragma once
// The shell's widgets in the main window: the tab bar, the stage with the active document's
// view and the session bars over it, the status line with the notice, and the panes' places.
// They are given the parts they use (shell/app/widget_shell.hpp), never the whole App.
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/view/view_subscribers.hpp"
#include "shell/app/notices.hpp"
#include "shell/app/widget_shell.hpp"
#include "shell/app/window_layout.hpp"
#include "ui/keymap/keymap.hpp"

class QAction;
class QLabel;
class QMainWindow;

namespace zek {

namespace strings {
class StringTable;
}
class CanvasHost;
class CanvasView;
class Clock;
class ContextMenuProvider;
class SettingsReader;
class StatusBar;
class TabStrip;

class SessionBars;
class UnderlayBar;
class StageView;

class AppWidgets {
 public:
  AppWidgets(QMainWindow& window, AppWidgetParts parts);
  ~AppWidgets();

  // The host of the canvas the widgets made (canvas()), read with canvasSettings(); the
  // widgets keep it and show the tabs once it is there.
  void attachCanvasHost(std::unique_ptr<CanvasHost> host);
  const SettingsReader& canvasSettings() const { return *canvasSettings_; }

  // The tab bar, the view's document and the window title after a change of the tabs.
  void syncTabs();
  // The dirty marks of the tab bar, after a document changed.
  void relabelTabs();
  // The stage takes the active document's canvas size.
  void syncCanvasSize();
  // The tab menu shows the shortcuts of this keymap.
  void setTabShortcuts(const Keymap& keymap);
  // The canvas reads its settings again (after any change of the settings).
  void canvasSettingsChanged();

  // Puts a pane in its place of the window.
  void place(WindowSlot slot, QWidget* pane);

  CanvasView& canvas() { return *canvas_; }
  CanvasHost& canvasHost() { return *canvasHost_; }
  TabStrip& tabBar() { return *tabBar_; }
  StageView& stage() { return *stage_; }
  SessionBars& sessionBars() { return *bars_; }
  UnderlayBar& underlayBar() { return *underlayBar_; }
  WindowLayout& layout() { return *layout_; }
  StatusBar& statusBar() { return *status_; }

 private:
  // The tab strip's choices go to the tab list (app_tab_strip.cpp).
  void connectTabStrip();

  QMainWindow& window_;
  AppWidgetParts parts_;
  TabStrip* tabBar_ = nullptr;
  std::unique_ptr<WindowLayout> layout_;
  CanvasView* canvas_ = nullptr;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<SettingsReader> canvasSettings_;
  std::unique_ptr<CanvasHost> canvasHost_;
  ContextMenuProvider* contextMenus_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  StatusBar* status_ = nullptr;
  StageView* stage_ = nullptr;
  SessionBars* bars_ = nullptr;
  UnderlayBar* underlayBar_ = nullptr;
  ViewSubscription viewSubscription_ = 0;
};

}  // namespace zek
