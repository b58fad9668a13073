/*
 * Mirrors a list of Menu values into Qt menus. show has build create the panels and actions when
 * the structure differs, and then has sync write texts, states and widths in either case. The two
 * share actions_ and menus_, which are looked up by id with the first match winning, so ids must
 * be unique. The `only` field is not read here, so the list has to be filtered for the window
 * beforehand.
 */
#include "shell/menus/menu_bar.hpp"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>

#include "shell/menus/menu_panel.hpp"
#include "ui/keymap/keymap.hpp"

namespace zek {

namespace {

// A heading over a group of items: the styles draw a section's text only on some platforms (a
// plain separator elsewhere), so it is a label of its own, not selectable.
QAction* addHeading(QMenu& menu) {
  // The label starts out empty; sync fills in its text. The action owns the label once it is the
  // default widget.
  auto* heading = new QWidgetAction(&menu);
  auto* label = new QLabel;
  label->setObjectName("menuHeading");
  heading->setDefaultWidget(label);
  heading->setEnabled(false);
  menu.addAction(heading);
  return heading;
}

QString labelOf(const MenuItem& item, const Keymap& keymap) {
  QString label = QString::fromStdString(item.label);
  // Ampersands in texts are literal, not mnemonics.
  label.replace('&', "&&");
  // A fixed shortcut text wins over the keymap's text for the command; with neither, no tab is
  // added.
  const std::string shown = !item.kbd.empty() ? item.kbd
                            : item.cmd        ? keymap.display(*item.cmd)
                                              : "";
  // The tab parts the label from the shortcut, and MenuPanel splits the text there again.
  // Ampersands are doubled before this point, so the shortcut part keeps its own as they are.
  if (!shown.empty()) label += "\t" + QString::fromStdString(shown);
  return label;
}

}  // namespace

MenuBarView::MenuBarView(QMenuBar& bar, std::function<bool(const std::string&)> has,
                         std::function<void(const std::string&)> run)
    : bar_(bar), has_(std::move(has)), run_(std::move(run)) {}

void MenuBarView::show(const std::vector<Menu>& menus, const Keymap& keymap, bool rebuild) {
  const std::string signature = menuSignature(menus);
  // The empty test covers a first call whose signature equals the initial empty string.
  if (rebuild || signature != signature_ || actions_.empty()) {
    signature_ = signature;
    build(menus, keymap);
  }
  sync(menus, keymap);
}

void MenuBarView::build(const std::vector<Menu>& menus, const Keymap& keymap) {
  // The bar keeps the menus it made as its children: the old ones go with their entries.
  for (const auto& [id, menu] : menus_) {
    menu->setParent(nullptr);
    // Deletion waits for the event loop, so a rebuild set off from a menu's own signal does not
    // destroy that menu in the middle of the call.
    menu->deleteLater();
  }
  bar_.clear();
  actions_.clear();
  menus_.clear();
  for (const Menu& menu : menus) {
    auto* qmenu = new MenuPanel(QString::fromStdString(menu.title), &bar_);
    bar_.addMenu(qmenu);
    qmenu->setObjectName(QString::fromStdString("menu." + menu.id));
    QObject::connect(qmenu, &QMenu::aboutToShow, this, &MenuBarView::aboutToShowMenu);
    menus_.emplace_back(menu.id, qmenu);
    for (const MenuItem& item : menu.items) {
      // Predefined entries get no QAction here, and separators are not recorded in actions_, so
      // sync finds nothing for either and passes over them.
      if (item.kind == MenuItemKind::Predefined) continue;
      if (item.kind == MenuItemKind::Separator) {
        qmenu->addSeparator();
        continue;
      }
      QAction* action = item.kind == MenuItemKind::Label ? addHeading(*qmenu)
                                                         : qmenu->addAction(labelOf(item, keymap));
      action->setObjectName(QString::fromStdString(item.id));
      action->setCheckable(item.kind == MenuItemKind::Check);
      if (item.danger) action->setProperty("danger", true);
      if (!item.icon.empty()) action->setProperty("lineIcon", QString::fromStdString(item.icon));
      // The lambda needs its own copy, because the model item belongs to the caller and may be
      // gone when the action fires. With the action as context, the connection ends when the
      // action is destroyed.
      const std::string name = item.action;
      if (!name.empty())
        QObject::connect(action, &QAction::triggered, action, [this, name] { run_(name); });
      actions_.emplace_back(item.id, action);
    }
  }
}

void MenuBarView::sync(const std::vector<Menu>& menus, const Keymap& keymap) {
  for (const Menu& menu : menus) {
    QMenu* qmenu = this->menu(menu.id);
    if (qmenu) qmenu->setTitle(QString::fromStdString(menu.title));
    for (const MenuItem& item : menu.items) {
      QAction* action = this->action(item.id);
      if (!action) continue;
      if (item.kind == MenuItemKind::Label) {
        const QString text = QString::fromStdString(item.label);
        action->setText(text);
        if (auto* heading = qobject_cast<QWidgetAction*>(action))
          if (auto* label = qobject_cast<QLabel*>(heading->defaultWidget())) label->setText(text);
        continue;
      }
      action->setText(labelOf(item, keymap));
      // Both tests must pass: the state has to allow the command, and a handler has to exist for
      // it.
      action->setEnabled(item.enabled && has_(item.action));
      if (item.kind == MenuItemKind::Check) action->setChecked(item.checked);
    }
    // Measured last, since the width comes from the texts just set. A menu id that is not in the
    // bar gives null, and the cast keeps it null.
    if (auto* panel = dynamic_cast<MenuPanel*>(qmenu)) panel->fitRows(menu.width);
  }
}

bool MenuBarView::anyOpen() const {
  for (const auto& [key, menu] : menus_)
    if (menu->isVisible()) return true;
  return false;
}

QAction* MenuBarView::action(const std::string& id) const {
  for (const auto& [key, action] : actions_)
    if (key == id) return action;
  return nullptr;
}

QMenu* MenuBarView::menu(const std::string& id) const {
  for (const auto& [key, menu] : menus_)
    if (key == id) return menu;
  return nullptr;
}

}  // namespace zek
