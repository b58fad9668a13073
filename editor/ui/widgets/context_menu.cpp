/*
 * Shows one popup at a time as a child widget of the window and takes it down again. Opening
 * builds the rows, places the popup, then registers an Escape handler and an application-wide
 * event filter; close undoes all of this and is the common end of every way out. Code elsewhere
 * finds the provider through a property that the constructor sets on the window.
 */
#include "ui/widgets/context_menu.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "ui/widgets/escape_guard.hpp"

namespace zek {
namespace {

constexpr int kEdge = 4;
constexpr const char* kProviderProperty = "zekContextMenuProvider";
constexpr const char* kCustomRowProperty = "zekCustomMenuRow";

// Walks up the parent chain starting with the object itself, so the popup counts as inside itself,
// as do its rows and whatever they contain.
bool inside(const QObject* object, const QWidget* ancestor) {
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}

bool inCustomRow(const QObject* object) {
  for (; object; object = object->parent())
    if (object->property(kCustomRowProperty).toBool()) return true;
  return false;
}

}  // namespace

// In an 800 × 600 window, a 200 × 100 menu opened at (700, 550) would reach 900 and 650, past the
// limits 796 and 596, so it flips to (500, 450).
QPoint placeContextMenu(QPoint pointer, QSize menu, QSize window) {
  int x = pointer.x(), y = pointer.y();
  if (x + menu.width() > window.width() - kEdge) x -= menu.width();
  if (y + menu.height() > window.height() - kEdge) y -= menu.height();
  // Lower bound last, so a menu larger than the window stays 4 px from the top left.
  x = std::max(kEdge, std::min(x, window.width() - menu.width() - kEdge));
  y = std::max(kEdge, std::min(y, window.height() - menu.height() - kEdge));
  return {x, y};
}

ContextMenuProvider::ContextMenuProvider(QWidget* window) : QObject(window), window_(window) {
  // Stored as a plain QObject pointer, which is the type that the lookup reads back.
  window_->setProperty(kProviderProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

ContextMenuProvider::~ContextMenuProvider() {
  close();
  window_->setProperty(kProviderProperty, QVariant());
}

Result<ContextMenuProvider*> ContextMenuProvider::of(QWidget* widget) {
  // The lookup goes to the widget's top-level window, so a provider is found only if it was built
  // on that very widget.
  auto* provider =
      widget
          ? qobject_cast<QObject*>(widget->window()->property(kProviderProperty).value<QObject*>())
          : nullptr;
  if (!provider) return fail("useContextMenu must be used inside <ContextMenuProvider>");
  return static_cast<ContextMenuProvider*>(provider);
}

void ContextMenuProvider::open(QWidget* target, QContextMenuEvent* event,
                               std::vector<ContextMenuItem> items) {
  // An accepted event is not passed on to the parent widgets, which might open a menu of their
  // own.
  event->accept();
  // The event's position is relative to the target; mapTo needs the target to be a descendant of
  // the window.
  open(target->mapTo(window_, event->pos()), std::move(items));
}

void ContextMenuProvider::open(QPoint windowPoint, std::vector<ContextMenuItem> items) {
  // Closing comes before the check for items, so an empty list still takes down a menu that is
  // open.
  close();
  if (items.empty()) return;
  auto* menu = new MenuList(MenuListVariant::Soft, window_);
  menu->setProperty("commitShield", true);
  auto* rows = static_cast<QVBoxLayout*>(menu->layout());
  for (auto& item : items) {
    switch (item.kind) {
      case ContextMenuItem::Kind::Separator:
        rows->addWidget(new MenuSeparator(menu));
        break;
      case ContextMenuItem::Kind::Label:
        rows->addWidget(new MenuLabel(item.label, menu));
        break;
      case ContextMenuItem::Kind::Custom: {
        auto* row = new QWidget(menu);
        // The mark sits on the wrapper, so a release on anything nested in the custom content is
        // recognised by walking up to it.
        row->setProperty(kCustomRowProperty, true);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        if (item.node) layout->addWidget(item.node());
        rows->addWidget(row);
        break;
      }
      case ContextMenuItem::Kind::Action: {
        auto* row = new MenuListItem(item.label,
                                     {.icon = item.icon,
                                      .themedIcon = item.themedIcon,
                                      .kbd = item.kbd,
                                      .checked = item.checked,
                                      .danger = item.danger},
                                     menu);
        row->setEnabled(!item.disabled);
        connect(row, &QAbstractButton::clicked, this,
                [this, action = item.onSelect] { select(action); });
        rows->addWidget(row);
        break;
      }
    }
  }
  // The popup needs its final size before it can be placed, since placement depends on its width
  // and height.
  menu->adjustSize();
  menu->move(placeContextMenu(windowPoint, menu->size(), window_->size()));
  menu->raise();
  menu->show();
  popup_ = menu;
  escape_ = std::make_unique<EscapeHandler>([this] { close(); });
  qApp->installEventFilter(this);
}

void ContextMenuProvider::close() {
  if (!popup_) return;
  qApp->removeEventFilter(this);
  // This may run from within the Escape handler itself. The guard calls a copy of the handler, so
  // erasing the registered one does not destroy the one running.
  escape_.reset();
  popup_->hide();
  popup_->deleteLater();  // may be closing from one of its own rows' signals
  popup_ = nullptr;
}

void ContextMenuProvider::select(const std::function<void()>& action) {
  const auto run = action;  // the row goes away with the menu
  // The menu closes before the action runs, so an action that opens another menu does not have it
  // closed again from here.
  close();
  if (run) run();
}

// Returns false throughout, so the filter only watches: a press outside closes the menu and still
// reaches the widget under the pointer.
bool ContextMenuProvider::eventFilter(QObject* watched, QEvent* event) {
  if (!popup_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The window's handle sees a press before the widget under the pointer does: only the
      // widget decides, or a press on a row would close the menu and land beneath it.
      if (watched->isWidgetType() && !inside(watched, popup_)) close();
      break;
    case QEvent::MouseButtonRelease:
      if (inside(watched, popup_) && inCustomRow(watched))
        QTimer::singleShot(0, this, [this] { close(); });  // after the row's own click
      break;
    case QEvent::Resize:
    case QEvent::WindowDeactivate:
      if (watched == window_) close();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace zek
