// The tab strip's choices go to the tab list: activating, closing (through the question for
// unsaved changes), saving, renaming an untitled tab, making a new one and opening a tab
// dragged off the strip as a floating preview where it is let go.
#include "panels/tabs/tab_strip.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/app/tab_files.hpp"
#include "shell/commands/command_runner.hpp"
#include "shell/tabs/document_tabs.hpp"

namespace zek {

void AppWidgets::connectTabStrip() {
  DocumentTabs& tabs = parts_.tabs;
  TabStrip& strip = *tabBar_;
  // The tab list and the shell are no Qt objects: the strip is the connections' context.
  QObject::connect(&strip, &TabStrip::tabChosen, &strip,
                   [&tabs](const std::string& id) { tabs.activateTab(id); });
  QObject::connect(&strip, &TabStrip::closeRequested, &strip,
                   [&tabs](const std::string& id) { tabs.requestCloseTab(id); });
  QObject::connect(&strip, &TabStrip::closeOthersRequested, &strip, [&tabs](const std::string& id) {
    std::vector<TabId> others;
    for (const auto& tab : tabs.tabs())
      if (tab->id != id) others.push_back(tab->id);
    tabs.requestCloseMany(others);
  });
  QObject::connect(&strip, &TabStrip::closeRightRequested, &strip, [&tabs](const std::string& id) {
    std::vector<TabId> right;
    bool past = false;
    for (const auto& tab : tabs.tabs()) {
      if (past) right.push_back(tab->id);
      past = past || tab->id == id;
    }
    tabs.requestCloseMany(right);
  });
  QObject::connect(&strip, &TabStrip::saveRequested, &strip,
                   [&files = parts_.tabFiles](const std::string& id) { files.writeTab(id, {}); });
  QObject::connect(
      &strip, &TabStrip::renameRequested, &strip,
      [&tabs](const std::string& id, const std::string& name) { tabs.renameTab(id, name); });
  QObject::connect(&strip, &TabStrip::newTabRequested, &strip,
                   [&commands = parts_.commands] { commands.runCommand("onNewTab"); });
  WidgetShell& shell = parts_.shell;
  QObject::connect(&strip, &TabStrip::detachRequested, &strip,
                   [&shell](const std::string& id, int x, int y) { shell.openTabFloat(id, x, y); });
}

}  // namespace zek
