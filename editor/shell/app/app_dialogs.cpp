// The import, export and document dialogs' flows, and the status bar that follows the view.
#include "shell/app/app.hpp"
#include "shell/app/dialog_flows.hpp"

namespace zek {

void App::createDialogFlows() {
  const FlowParts parts{*this,   settings_,      *strings_,           *controller_, *tabs_,
                        *files_, services_.host, services_.scheduler, floats_};
  dialogs_ =
      std::make_unique<DialogFlows>(window_, parts, [this](const std::string& line) { log(line); });
  statusSubscription_ = controller_->subscribe([this](const DocumentViewPtr&) { refreshStatus(); });
  // Filled at once, not only after the first change.
  refreshStatus();
}

}  // namespace zek
