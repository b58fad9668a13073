#pragma once
// The in-window menu bar drawn from the menu model. The bar is built again only when the
// structure (the menus' entry ids), the shortcuts or the language change; any other change
// of the model updates the labels, checks and enabled states in place. Shortcut texts are
// shown only: the keyboard dispatcher runs the commands, so a key never fires twice.
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "shell/menus/menu_template.hpp"

class QAction;
class QMenu;
class QMenuBar;

namespace zek {

class Keymap;

class MenuBarView : public QObject {
  Q_OBJECT

 public:
  // `run` calls the handler of an action name; `has` tells whether one exists (entries
  // without a handler are shown disabled).
  MenuBarView(QMenuBar& bar, std::function<bool(const std::string&)> has,
              std::function<void(const std::string&)> run);

  // `rebuild` forces a new bar (the language or the keymap changed).
  void show(const std::vector<Menu>& menus, const Keymap& keymap, bool rebuild);
  // Whether one of the bar's menus is showing.
  bool anyOpen() const;
  QAction* action(const std::string& id) const;
  QMenu* menu(const std::string& id) const;
  const std::string& signature() const { return signature_; }

 signals:
  // A menu is about to open: what it shows is brought to the state of that moment.
  void aboutToShowMenu();

 private:
  void build(const std::vector<Menu>& menus, const Keymap& keymap);
  void sync(const std::vector<Menu>& menus, const Keymap& keymap);

  QMenuBar& bar_;
  std::function<bool(const std::string&)> has_;
  std::function<void(const std::string&)> run_;
  std::string signature_;
  std::vector<std::pair<std::string, QAction*>> actions_;
  std::vector<std::pair<std::string, QMenu*>> menus_;
};

}  // namespace zek
