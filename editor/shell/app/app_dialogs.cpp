// The menu handlers of the import, export and document dialogs: each starts its flow.
#include <QMainWindow>

#include "shell/app/app.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/commands/view_commands.hpp"
#include "shell/settings/settings_pages.hpp"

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

void App::onImportImage() {
  dialogs_->importImage();
}
void App::onPasteImage() {
  dialogs_->pasteImage();
}
void App::onExportPng() {
  dialogs_->exportPng();
}
void App::onExportVariants() {
  dialogs_->exportVariants();
}
void App::onExportGif() {
  dialogs_->exportGif();
}
void App::onExportSequence() {
  dialogs_->openSequenceExport();
}
void App::onExportSpriteSheet() {
  dialogs_->openSpriteSheetExport();
}
void App::onExportAutotile() {
  dialogs_->openAutotileExport();
}
void App::onExportAse() {
  dialogs_->exportAse();
}
void App::onExportPsd() {
  dialogs_->exportPsd();
}
void App::onNewAutotileTemplate() {
  dialogs_->openAutotileTemplate();
}
void App::onCanvasSize() {
  dialogs_->openCanvasSize();
}
void App::onDocSettings() {
  dialogs_->openDocSettings();
}
void App::onNewTerrainLayer() {
  dialogs_->openTerrainLayer();
}
void App::onCreateSlice() {
  dialogs_->createSlice();
}
// The isometric page shows and flips the run's guide and line snap, as the View menu does.
void App::onOpenSettings() {
  dialogs_->openSettings(RunToggles{.isoGuide = [this] { return flags_.showIsoGuide; },
                                    .toggleIsoGuide = [this] { viewCommands_->toggleIsoGuide(); },
                                    .isoSnap = [this] { return flags_.isoSnap; },
                                    .toggleIsoSnap = [this] { viewCommands_->toggleIsoSnap(); }});
}

void App::onOpenAbout() {
  dialogs_->openAbout();
}
void App::onCheckForUpdates() {
  dialogs_->openUpdate();
}
void App::onQuit() {
  window_.close();
}

}  // namespace zek
