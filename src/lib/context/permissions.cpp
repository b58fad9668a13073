#include "lib/context/permissions.hpp"

namespace zek::host {

void PermissionSet::allow(std::string service, std::set<std::string> operations) {
  services_[std::move(service)].merge(operations);
}

bool PermissionSet::permits(std::string_view service, std::string_view operation) const {
  auto it = services_.find(service);
  return it != services_.end() && it->second.count(std::string(operation)) > 0;
}

PermissionSet mainWindowPermissions() {
  PermissionSet set;
  set.allow("dialog", {"open", "save", "message"});
  set.allow("fs", {"exists", "mkdir", "open", "read_dir", "read_file", "read_text_file",
                   "read_text_file_lines", "read_text_file_lines_next", "remove", "write",
                   "write_file", "write_text_file"});
  set.allow("clipboard", {"read_image", "read_text", "write_text"});
  set.allow("updater", {"check", "download", "install", "download_and_install"});
  set.allow("process", {"restart"});
  set.allow("window", {"destroy",
                       "internal_toggle_maximize",
                       "available_monitors",
                       "current_monitor",
                       "cursor_position",
                       "get_all_windows",
                       "inner_position",
                       "inner_size",
                       "is_always_on_top",
                       "is_closable",
                       "is_decorated",
                       "is_enabled",
                       "is_focused",
                       "is_fullscreen",
                       "is_maximizable",
                       "is_maximized",
                       "is_minimizable",
                       "is_minimized",
                       "is_resizable",
                       "is_visible",
                       "monitor_from_point",
                       "outer_position",
                       "outer_size",
                       "primary_monitor",
                       "scale_factor",
                       "theme",
                       "title"});
  set.allow("webview",
            {"get_all_webviews", "webview_position", "webview_size", "internal_toggle_devtools"});
  set.allow("menu", {"new",
                     "append",
                     "prepend",
                     "insert",
                     "remove",
                     "remove_at",
                     "items",
                     "get",
                     "popup",
                     "create_default",
                     "set_as_app_menu",
                     "set_as_window_menu",
                     "set_as_help_menu_for_nsapp",
                     "set_as_windows_menu_for_nsapp",
                     "text",
                     "set_text",
                     "is_enabled",
                     "set_enabled",
                     "set_accelerator",
                     "is_checked",
                     "set_checked",
                     "set_icon"});
  set.allow("event", {"listen", "unlisten", "emit", "emit_to"});
  set.allow("app", {"name", "version", "identifier", "bundle_type", "shell_version",
                    "register_listener", "remove_listener"});
  set.allow("path", {"resolve_directory", "resolve", "normalize", "join", "dirname", "extname",
                     "basename", "is_absolute"});
  set.allow("image", {"new", "from_bytes", "from_path", "rgba", "size"});
  set.allow("resources", {"close"});
  set.allow("tray", {"new", "get_by_id", "remove_by_id", "set_icon", "set_menu", "set_tooltip",
                     "set_title", "set_visible", "set_temp_dir_path", "set_icon_as_template",
                     "set_show_menu_on_left_click"});
  return set;
}

}  // namespace zek::host
