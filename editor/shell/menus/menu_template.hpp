#pragma once
// The one model of the editor's menus: the application menu, File, Edit, Select and View,
// built from the interface texts, the shortcut map and a record of the editor's state. The
// in-window menu bar (and a native menu, where one exists) are drawn from it. The menus say
// where each command goes; the command's row in the command table gives its label, shortcut,
// handler and state.
#include <optional>
#include <string>
#include <vector>

#include "shell/commands/command_table.hpp"

namespace zek {

namespace strings {
class StringTable;
}

enum class MenuItemKind { Item, Check, Separator, Label, Predefined };
// Which renderer shows a menu or an entry: both, only the native menu, only the in-window bar.
enum class MenuOnly { Both, Native, InWindow };

struct MenuItem {
  MenuItemKind kind = MenuItemKind::Item;
  std::string id;
  std::string label;
  std::optional<KeymapCommand> cmd;  // its shortcut is shown (and is the accelerator)
  std::string action;                // the command's name in the command table
  bool enabled = true;
  bool checked = false;
  bool danger = false;
  MenuOnly only = MenuOnly::Both;
  bool nativeAccel = true;
  std::string kbd;          // a fixed shortcut text
  std::string accelerator;  // a fixed accelerator text
  std::string predefined;   // the platform's own item ("Hide", "Quit" …)
  std::string icon;         // a line icon's name (items only; the in-window menus draw it)
};

struct Menu {
  std::string id;
  std::string title;
  int width = 208;
  MenuOnly only = MenuOnly::Both;
  std::vector<MenuItem> items;
};

std::vector<Menu> buildMenuTemplate(const strings::StringTable& strings, const MenuState& state,
                                    bool isMac);
// The menus and entries shown by one renderer (Native or InWindow).
std::vector<Menu> filterMenuVariant(const std::vector<Menu>& menus, MenuOnly variant);
// "<menu id>:<entry ids joined by ','>" per menu, joined by '|': changes when the structure
// does, not when a label or a state does.
std::string menuSignature(const std::vector<Menu>& menus);

}  // namespace zek
