#include "shell/panel_hookup/panel_hookup.hpp"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include "shell/app/app.hpp"
#include "shell/panel_hookup/panel_headers.hpp"

namespace zek {

PanelHookup::PanelHookup(QMainWindow& window, App& app,
                         std::function<std::string(KeymapCommand)> shortcut)
    : window_(window), app_(app), shortcut_(std::move(shortcut)) {
  rail_ = new ToolRail(app.strings(), shortcut_);
  options_ = new ToolOptionsBar(app.strings());
  props_ = new PropertiesPanel(app.strings());
  dock_ = new Dock(app.strings());
  // The hookup lives as long as the rail.
  setParent(rail_);
  connectTools();
  connectDock();
  viewSubscription_ = app.controller().subscribe([this](const DocumentViewPtr&) { refresh(); });
  qApp->installEventFilter(this);
  refresh();
  // Once more after the panels are in their places (placing one shows it).
  scheduleRefresh();
}

PanelHookup::~PanelHookup() {
  app_.controller().unsubscribe(viewSubscription_);
  qApp->removeEventFilter(this);
}

void PanelHookup::refresh() {
  refreshQueued_ = false;
  refreshTools();
  refreshDock();
  refreshProperties();
}

void PanelHookup::scheduleRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    if (refreshQueued_) refresh();
  });
}

bool PanelHookup::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::ShortcutOverride: scheduleRefresh(); break;
    default: break;
  }
  return false;
}

void PanelHookup::report(const std::optional<std::string>& error) {
  if (error) app_.showOpError(*error);
}

}  // namespace zek
