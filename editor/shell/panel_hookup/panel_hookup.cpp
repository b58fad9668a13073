#include "shell/panel_hookup/panel_hookup.hpp"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScrollArea>
#include <QTimer>

#include "controller/roles/view_source.hpp"
#include "controller/tools/tool_settings.hpp"
#include "shell/app/shell_notices.hpp"
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/properties_switch.hpp"
#include "ui/keymap/live_keymap.hpp"

namespace zek {

PanelHookup::PanelHookup(PanelHookupParts parts) : p_(parts) {
  const LiveKeymap& keymap = p_.keymap;
  rail_ = new ToolRail(
      p_.strings, [&keymap](KeymapCommand command) { return keymap.keymap()->display(command); });
  options_ = new ToolOptionsBar(p_.strings);
  props_ = new PropertiesPanel(p_.strings);
  switch_ = new PropertiesSwitch(p_.strings);
  dock_ = new Dock(p_.strings);
  palette_ = makePalettePanel();
  // The palette grows with its colours; the column scrolls it rather than clip it.
  paletteScroll_ = new QScrollArea;
  paletteScroll_->setObjectName("paletteArea");
  paletteScroll_->setFrameShape(QFrame::NoFrame);
  paletteScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A vertical bar that came and went would change the width the wrapped texts are laid out in,
  // which changes the height that calls for the bar: keep it shown.
  paletteScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  paletteScroll_->setWidgetResizable(true);
  paletteScroll_->setWidget(palette_);
  // The hookup lives as long as the rail.
  setParent(rail_);
  connectTools();
  connectDock();
  viewSubscription_ = p_.views.subscribe([this](const DocumentViewPtr&) { refresh(); });
  qApp->installEventFilter(this);
  refresh();
  // Once more after the panels are in their places (placing one shows it).
  scheduleRefresh();
}

PanelHookup::~PanelHookup() {
  p_.views.unsubscribe(viewSubscription_);
  qApp->removeEventFilter(this);
}

ToolRail* PanelHookup::rail() const {
  return rail_;
}
ToolOptionsBar* PanelHookup::optionsBar() const {
  return options_;
}
PropertiesPanel* PanelHookup::propertiesPanel() const {
  return props_;
}
PropertiesSwitch* PanelHookup::propertiesSwitch() const {
  return switch_;
}
PalettePanel* PanelHookup::palettePanel() const {
  return palette_;
}
QScrollArea* PanelHookup::paletteArea() const {
  return paletteScroll_;
}
Dock* PanelHookup::dock() const {
  return dock_;
}

void PanelHookup::refresh() {
  refreshQueued_ = false;
  refreshTools();
  refreshDock();
  refreshProperties();
  refreshPalette();
  // The status bar too: a selection made or a slice chosen brings no new document view.
  p_.shell.refreshStatus();
}

void PanelHookup::refreshPalette() {
  // The palette panel follows the document by itself; what it cannot see change is the
  // current colours (the eyedropper, the swap key). It is rebuilt only when those changed,
  // so a name being typed into it survives the keys around it.
  if (!palette_) return;
  const PanelHookupParts& parts = p_;
  std::pair<std::string, std::string> colors{parts.tools.currentColor(),
                                             parts.tools.backgroundColor()};
  if (colors == shownColors_) return;
  shownColors_ = std::move(colors);
  palette_->refresh();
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
    case QEvent::ShortcutOverride:
      scheduleRefresh();
      break;
    default:
      break;
  }
  return false;
}

void PanelHookup::report(const std::optional<std::string>& error) {
  if (error) p_.notices.showOpError(fail(*error));
}

void PanelHookup::report(const std::optional<Failure>& refusal) {
  if (refusal) p_.notices.showOpError(*refusal);
}

}  // namespace zek
