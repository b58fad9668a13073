// The settings dialog over the App's settings store, its strings and the host (for the agent
// page), opened from the application menu and the app.settings shortcut.
#include <QDesktopServices>
#include <QUrl>

#include "shell/app/app.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/settings/settings_dialog.hpp"

namespace zek {

void DialogFlows::openSettings(const RunToggles& toggles) {
  AgentPageServices agent{&app_.host(), app_.scheduler(), [](const std::string& url) {
                            QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
                          }};
  auto* dialog =
      new SettingsDialog(&window_, {app_.settings(), app_.strings(), toggles, std::move(agent),
                                    currentKeyPlatform(), closer(FlowDialog::Settings)});
  show(FlowDialog::Settings, dialog);
}

}  // namespace zek
