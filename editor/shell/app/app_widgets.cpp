#include "shell/app/app_widgets.hpp"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "canvas/host/canvas_decor.hpp"
#include "canvas/host/canvas_host.hpp"
#include "canvas/host/monotonic_clock.hpp"
#include "controller/roles/view_source.hpp"
#include "panels/tabs/tab_strip.hpp"
#include "shell/app/engine_seams.hpp"
#include "shell/app/pane_handle.hpp"
#include "shell/floats/menu_rows.hpp"
#include "shell/stage/session_bars.hpp"
#include "shell/stage/stage_view.hpp"
#include "shell/status/status_bar.hpp"
#include "shell/tabs/document_tabs.hpp"
#include "shell/underlay/underlay_bar.hpp"
#include "ui/keymap/keymap_commands.hpp"
#include "ui/keymap/live_keymap.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/context_menu.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

AppWidgets::AppWidgets(QMainWindow& window, AppWidgetParts parts) : window_(window), parts_(parts) {
  const strings::StringTable& strings = parts.strings;
  auto* central = new QWidget(&window);
  central->setObjectName("editorShell");
  tabBar_ = new TabStrip(strings, central);
  connectTabStrip();
  layout_ = std::make_unique<WindowLayout>(*central, *tabBar_);
  setKeyedText(&layout_->panelHandle(), "app.panelResizeAria", strings, TextRole::AccessibleName);
  setKeyedText(&layout_->panelHandle(), "app.panelResizeHint", strings, TextRole::ToolTip);
  setKeyedText(&layout_->timelineHandle(), "app.timelineResizeAria", strings,
               TextRole::AccessibleName);
  setKeyedText(&layout_->timelineHandle(), "app.timelineResizeHint", strings, TextRole::ToolTip);
  if (!ContextMenuProvider::of(&window).ok()) contextMenus_ = new ContextMenuProvider(&window);
  clock_ = std::make_unique<MonotonicClock>();
  canvasSettings_ = std::make_unique<StoreSettings>(parts.settings);
  const auto shortcut = [&keymap = parts.keymap](std::string_view id) {
    const auto command = keymapCommandFromId(id);
    return command ? keymap.keymap()->display(*command) : std::string();
  };
  canvas_ = new CanvasView(
      {parts.scheduler, *clock_,
       [&strings = parts.strings](std::string_view key) { return strings.text(key); }, shortcut,
       openMenuRows},
      central);
  stage_ = new StageView(central);
  stage_->setCanvasWidget(canvas_);
  const auto place = [this](int size, QPoint offset) {
    canvas_->setPixelSize(size);
    canvas_->setOrigin(offset);
  };
  QObject::connect(stage_, &StageView::placed, canvas_, place);
  place(stage_->pixelSize(), stage_->canvasOffset());
  QObject::connect(canvas_, &CanvasView::originChanged, stage_,
                   [this](QPoint origin) { stage_->panTo(origin); });
  bars_ = new SessionBars(parts.sessions, parts.transforms, parts.tweens, strings, *stage_);
  underlayBar_ = new UnderlayBar(parts.underlay, strings, *stage_);
  layout_->place(WindowSlot::Stage, stage_);
  window.setCentralWidget(central);

  status_ = new StatusBar(&window);
  window.statusBar()->addWidget(status_, 1);
}

void AppWidgets::attachCanvasHost(std::unique_ptr<CanvasHost> host) {
  canvasHost_ = std::move(host);
  canvasHost_->setDecor([&shell = parts_.shell] { return shell.canvasDecor(); });
  // Every change of a document reaches the controller (agents call it after their edits),
  // so each new view is the moment to redraw and to mark a tab dirty; the canvas host,
  // subscribed first, has drawn it by then.
  viewSubscription_ = parts_.views.subscribe([this](const DocumentViewPtr&) {
    syncCanvasSize();
    relabelTabs();
  });
  syncTabs();
}

// The widgets show the tabs' documents, so they go with the shell.
AppWidgets::~AppWidgets() {
  *alive_ = false;
  parts_.views.unsubscribe(viewSubscription_);
  canvasHost_.reset();
  delete contextMenus_;
  window_.menuBar()->clear();
  delete status_;
  delete window_.takeCentralWidget();
}

void AppWidgets::place(WindowSlot slot, QWidget* pane) {
  layout_->place(slot, pane);
}

void AppWidgets::syncTabs() {
  relabelTabs();
  canvasHost_->refresh();
  underlayBar_->refresh();
  syncCanvasSize();
}

void AppWidgets::syncCanvasSize() {
  const DocumentViewPtr& view = parts_.views.view();
  if (view->canvasSize) stage_->setCanvasSize(view->canvasSize->width, view->canvasSize->height);
}

void AppWidgets::relabelTabs() {
  std::vector<TabEntry> entries;
  for (const auto& tab : parts_.tabs.tabs())
    entries.push_back({tab->id, tab->title, tab->dirty(), tab->untitled()});
  tabBar_->setTabs(std::move(entries), parts_.tabs.activeTabId());
}

void AppWidgets::canvasSettingsChanged() {
  canvasHost_->settingsChanged();
}

// The tab menu's shortcut texts (after a change of the shortcuts).
void AppWidgets::setTabShortcuts(const Keymap& keymap) {
  tabBar_->setShortcuts({QString::fromStdString(keymap.display(KeymapCommand::fileCloseTab)),
                         QString::fromStdString(keymap.display(KeymapCommand::fileNewTab)),
                         QString::fromStdString(keymap.display(KeymapCommand::fileSave))});
}

}  // namespace zek
