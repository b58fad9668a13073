// The settings dialog over the settings store, the strings and the host (for the agent
// page), opened from the application menu and the app.settings shortcut.
#include <QDesktopServices>
#include <QUrl>

#include "shell/app/dialog_flows.hpp"
#include "shell/settings/settings_dialog.hpp"

namespace zek {

void DialogFlows::openSettings(const RunToggles& toggles) {
  AgentPageServices agent{&parts_.host, parts_.scheduler, [](const std::string& url) {
                            QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
                          }};
  auto* dialog = new SettingsDialog(
      &window_, {parts_.settings, parts_.strings, toggles, std::move(agent), currentKeyPlatform()});
  QObject::connect(dialog, &SettingsDialog::closeRequested, dialog, closer(FlowDialog::Settings));
  show(FlowDialog::Settings, dialog);
}

}  // namespace zek
