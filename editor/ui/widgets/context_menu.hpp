#pragma once
// The editor's context menu: one provider per window opens a popup of rows at the pointer,
// kept inside the window. The popup closes on a press outside it, on Escape (taken before
// any other key handler), when the window is resized and when it loses focus.
//
// Text fields keep their own platform menu: the provider only draws menus it is asked for.
#include <QContextMenuEvent>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "core/util/result.hpp"
#include "ui/widgets/menu_rows.hpp"

namespace zek {

class EscapeHandler;

struct ContextMenuItem {
  enum class Kind { Action, Separator, Label, Custom };
  Kind kind = Kind::Action;
  QString label;  // an action's or a heading's text, shown as plain text
  QIcon icon;
  QString themedIcon;  // an icon of the shared set, drawn in the row's ink
  QString kbd;
  bool checked = false;
  bool danger = false;
  bool disabled = false;
  std::function<void()> onSelect;
  std::function<QWidget*()> node;  // a custom row's content

  static ContextMenuItem separator() { return {.kind = Kind::Separator}; }
  static ContextMenuItem heading(QString text) {
    return {.kind = Kind::Label, .label = std::move(text)};
  }
  static ContextMenuItem custom(std::function<QWidget*()> make) {
    return {.kind = Kind::Custom, .node = std::move(make)};
  }
};

// Where a menu of that size opened at the pointer goes: to the left or upwards when it would
// pass the window's edge less 4 px, then clamped 4 px inside the window.
QPoint placeContextMenu(QPoint pointer, QSize menu, QSize window);

class ContextMenuProvider : public QObject {
 public:
  explicit ContextMenuProvider(QWidget* window);
  ~ContextMenuProvider() override;

  // The provider of the widget's window, or the error of a widget outside any provider.
  static Result<ContextMenuProvider*> of(QWidget* widget);

  // Opens the menu at the window point; with no items it closes any open menu.
  void open(QPoint windowPoint, std::vector<ContextMenuItem> items);
  // The same for a context-menu event of a widget inside the window; the event is taken.
  void open(QWidget* target, QContextMenuEvent* event, std::vector<ContextMenuItem> items);
  void close();
  // The open popup, or nullptr.
  MenuList* popup() const { return popup_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void select(const std::function<void()>& action);

  QWidget* window_;
  QPointer<MenuList> popup_;
  std::unique_ptr<EscapeHandler> escape_;
};

}  // namespace zek
