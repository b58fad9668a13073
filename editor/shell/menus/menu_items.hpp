#pragma once
// Small builders of menu entries, shared by the files that build the menus.
#include "shell/menus/menu_template.hpp"
#include "ui/strings/string_table.hpp"

namespace zek::menu_items {

struct Builder {
  const strings::StringTable& strings;

  MenuItem item(std::string id, std::string_view labelKey, std::optional<KeymapCommand> cmd,
                std::string action, bool enabled = true) const {
    MenuItem out;
    out.id = std::move(id);
    out.label = strings.text(labelKey);
    out.cmd = cmd;
    out.action = std::move(action);
    out.enabled = enabled;
    return out;
  }
  MenuItem check(std::string id, std::string_view labelKey, std::optional<KeymapCommand> cmd,
                 std::string action, bool checked) const {
    MenuItem out = item(std::move(id), labelKey, cmd, std::move(action));
    out.kind = MenuItemKind::Check;
    out.checked = checked;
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

Menu editMenu(const Builder& b, const MenuState& state, bool isMac);
Menu viewMenu(const Builder& b, const MenuState& state);

}  // namespace zek::menu_items
