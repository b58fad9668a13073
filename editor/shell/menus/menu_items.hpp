#pragma once
// Small builders of menu entries, shared by the files that build the menus. An entry of a
// command takes its label, shortcut, enabled and checked state from the command's row.
#include "shell/menus/menu_template.hpp"
#include "ui/strings/string_table.hpp"

namespace zek::menu_items {

// The line icon of an item of the menus, by the entry's id, or "" (menu_icons.cpp).
std::string_view entryIcon(std::string_view entryId);

struct Builder {
  const strings::StringTable& strings;
  const MenuState& state;

  // The entry `id` of the command `name`; a row with a checked test gives a check entry, which
  // shows its check mark in place of an icon.
  MenuItem command(std::string id, std::string_view name) const {
    MenuItem out;
    out.id = std::move(id);
    out.action = std::string(name);
    out.icon = std::string(entryIcon(out.id));
    if (const CommandRow* row = findCommand(name)) {
      out.label = strings.text(row->labelKey);
      out.cmd = row->shortcut;
      out.enabled = !row->enabled || row->enabled(state);
      if (row->checked) {
        out.kind = MenuItemKind::Check;
        out.checked = row->checked(state);
        out.icon.clear();
      }
    }
    return out;
  }
  MenuItem predefined(std::string id, std::string_view labelKey, std::string which) const {
    MenuItem out;
    out.kind = MenuItemKind::Predefined;
    out.id = std::move(id);
    out.label = strings.text(labelKey);
    out.predefined = std::move(which);
    return out;
  }
  MenuItem label(std::string id, std::string_view labelKey) const {
    MenuItem out;
    out.kind = MenuItemKind::Label;
    out.id = std::move(id);
    out.label = strings.text(labelKey);
    return out;
  }
};

inline MenuItem separator(std::string id, MenuOnly only = MenuOnly::Both) {
  MenuItem out;
  out.kind = MenuItemKind::Separator;
  out.id = std::move(id);
  out.only = only;
  return out;
}

inline MenuItem only(MenuItem item, MenuOnly where) {
  item.only = where;
  return item;
}

inline MenuItem noNativeAccel(MenuItem item) {
  item.nativeAccel = false;
  return item;
}

// The entry with another label than its command's, for a state that names it differently.
inline MenuItem relabel(MenuItem item, const Builder& b, std::string_view labelKey) {
  item.label = b.strings.text(labelKey);
  return item;
}

// The entry with a fixed shortcut of the platform's, not one of the keymap.
inline MenuItem fixedShortcut(MenuItem item, std::string kbd, std::string accelerator) {
  item.kbd = std::move(kbd);
  item.accelerator = std::move(accelerator);
  return item;
}

Menu editMenu(const Builder& b, bool isMac);
Menu viewMenu(const Builder& b);

}  // namespace zek::menu_items
