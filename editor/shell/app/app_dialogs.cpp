// The import, export and document dialogs' flows, and the status bar that follows the view.
#include "shell/app/app.hpp"
#include "shell/app/dialog_flows.hpp"

namespace zek {

void App::createDialogFlows() {
  const FlowParts parts{.shell = *this,
                        .settings = settings_,
                        .strings = *strings_,
                        .document = *controller_,
                        .canvas = controller_->canvasActions(),
                        .layers = controller_->layerActions(),
                        .slices = controller_->sliceActions(),
                        .palette = controller_->paletteActions(),
                        .tools = controller_->tools(),
                        .tabs = *tabs_,
                        .files = *files_,
                        .host = services_.host,
                        .scheduler = services_.scheduler,
                        .floats = floats_};
  dialogs_ =
      std::make_unique<DialogFlows>(window_, parts, [this](const std::string& line) { log(line); });
  statusSubscription_ = controller_->subscribe([this](const DocumentViewPtr&) { refreshStatus(); });
  // Filled at once, not only after the first change.
  refreshStatus();
}

}  // namespace zek
