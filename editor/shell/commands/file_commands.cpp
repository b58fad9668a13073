#include "shell/commands/file_commands.hpp"

#include <QWidget>

#include "shell/app/dialog_flows.hpp"
#include "shell/app/shell_state.hpp"
#include "shell/commands/file_shell.hpp"
#include "shell/commands/view_commands.hpp"
#include "shell/settings/settings_pages.hpp"
#include "shell/tabs/document_tabs.hpp"

namespace zek {

void FileCommands::newTab() {
  p_.tabs.newTab();
}
void FileCommands::open() {
  shell_.openDocument();
}
void FileCommands::save() {
  shell_.writeTab(p_.tabs.activeTabId(), {});
}
void FileCommands::saveAs() {
  shell_.saveTabAs(p_.tabs.activeTabId());
}
void FileCommands::closeTab() {
  p_.tabs.requestCloseTab(p_.tabs.activeTabId());
}
void FileCommands::openTimelapse() {
  shell_.openTimelapse();
}

void FileCommands::openSettings() {
  p_.dialogs.openSettings(RunToggles{.isoGuide = [this] { return p_.flags.showIsoGuide; },
                                     .toggleIsoGuide = [this] { p_.view.toggleIsoGuide(); },
                                     .isoSnap = [this] { return p_.flags.isoSnap; },
                                     .toggleIsoSnap = [this] { p_.view.toggleIsoSnap(); }});
}

void FileCommands::quit() {
  p_.window.close();
}

}  // namespace zek
