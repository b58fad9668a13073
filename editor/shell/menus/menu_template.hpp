#pragma once
// The one model of the editor's menus: the application menu, File, Edit, Select and View,
// built from the interface texts, the shortcut map and a record of the editor's state. The
// in-window menu bar (and a native menu, where one exists) are drawn from it; each entry
// names its handler in the shell's command table.
#include <optional>
#include <string>
#include <vector>

#include "ui/keymap/keymap_commands.hpp"

namespace zek {

namespace strings {
class StringTable;
}

// What the menus show of the editor's state.
struct MenuState {
  bool canUndo = false;
  bool canRedo = false;
  bool undoToggleMode = false;
  bool canCopy = false;
  bool hasSelection = false;
  bool canPaste = false;
  bool canPasteImage = false;
  bool canDeselect = false;
  bool canSaveSelection = false;
  bool hasVariants = false;
  bool showGrid = true;
  bool showBaseGrid = true;
  bool hasBaseSize = false;
  bool showIsoGuide = false;
  bool isoSnap = false;
  bool symmetryOn = false;
  bool tileOn = false;
  bool focusOn = false;
  bool stageClear = false;
  bool showOnion = false;
  std::optional<bool> underlayVisible;  // none: no picture placed in the active tab
  bool showSlices = false;
  bool colorUsageOn = false;
  bool canZoomIn = true;
  bool canZoomOut = true;
  bool canAnimate = false;
  friend bool operator==(const MenuState&, const MenuState&) = default;
};

enum class MenuItemKind { Item, Check, Separator, Label, Predefined };
// Which renderer shows a menu or an entry: both, only the native menu, only the in-window bar.
enum class MenuOnly { Both, Native, Html };

struct MenuItem {
  MenuItemKind kind = MenuItemKind::Item;
  std::string id;
  std::string label;
  std::optional<KeymapCommand> cmd;  // its shortcut is shown (and is the accelerator)
  std::string action;                // the handler's name
  bool enabled = true;
  bool checked = false;
  bool danger = false;
  MenuOnly only = MenuOnly::Both;
  bool nativeAccel = true;
  std::string kbd;          // a fixed shortcut text
  std::string accelerator;  // a fixed accelerator text
  std::string predefined;   // the platform's own item ("Hide", "Quit" …)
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
// The menus and entries shown by one renderer (Native or Html).
std::vector<Menu> filterMenuVariant(const std::vector<Menu>& menus, MenuOnly variant);
// "<menu id>:<entry ids joined by ','>" per menu, joined by '|': changes when the structure
// does, not when a label or a state does.
std::string menuSignature(const std::vector<Menu>& menus);

}  // namespace zek
