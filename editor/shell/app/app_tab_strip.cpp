// The tab strip's choices go to the tab list: activating, closing (through the question for
// unsaved changes), saving, renaming an untitled tab, making a new one and opening a tab
// dragged off the strip as a floating preview where it is let go.
#include "panels/tabs/tab_strip.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/tab_files.hpp"
#include "shell/tabs/document_tabs.hpp"

namespace zek {

void AppWidgets::connectTabStrip() {
  DocumentTabs& tabs = parts_.tabs;
  TabStrip& strip = *tabBar_;
  strip.onSelect = [&tabs](const std::string& id) { tabs.activateTab(id); };
  strip.onClose = [&tabs](const std::string& id) { tabs.requestCloseTab(id); };
  strip.onCloseOthers = [&tabs](const std::string& id) {
    std::vector<TabId> others;
    for (const auto& tab : tabs.tabs())
      if (tab->id != id) others.push_back(tab->id);
    tabs.requestCloseMany(others);
  };
  strip.onCloseRight = [&tabs](const std::string& id) {
    std::vector<TabId> right;
    bool past = false;
    for (const auto& tab : tabs.tabs()) {
      if (past) right.push_back(tab->id);
      past = past || tab->id == id;
    }
    tabs.requestCloseMany(right);
  };
  strip.onSave = [&files = parts_.tabFiles](const std::string& id) { files.writeTab(id, {}); };
  strip.onRename = [&tabs](const std::string& id, const std::string& name) {
    tabs.renameTab(id, name);
  };
  WidgetShell& shell = parts_.shell;
  strip.onNew = [&shell] { shell.runCommand("onNewTab"); };
  strip.onDetach = [&shell](const std::string& id, int x, int y) { shell.openTabFloat(id, x, y); };
}

}  // namespace zek
