#include "shell/commands/view_commands.hpp"

#include "canvas/host/canvas_host.hpp"
#include "controller/actions/symmetry_actions.hpp"
#include "shell/app/window_layout.hpp"
#include "shell/stage/stage_view.hpp"
#include "shell/underlay/reference_underlay.hpp"
#include "ui/settings/settings_store.hpp"

namespace zek {

namespace {

void flipSetting(SettingsStore& settings, const char* key) {
  const auto& on = settings.setting(key);
  settings.setSetting(key, !(on.is_boolean() && on.get<bool>()));
}

}  // namespace

void ViewCommands::zoomIn() {
  p_.stage.zoomInStep();
}
void ViewCommands::zoomOut() {
  p_.stage.zoomOutStep();
}
void ViewCommands::zoomFit() {
  p_.stage.fit();
}
void ViewCommands::zoomActualSize() {
  p_.stage.setZoom(1, std::nullopt, ZoomAnchorMode::View);
}

void ViewCommands::flip(bool& flag) {
  flag = !flag;
  p_.canvas.refresh();
  shell_.viewStateChanged();
}

void ViewCommands::toggleGrid() {
  flip(p_.flags.showGrid);
}
void ViewCommands::toggleIsoGuide() {
  flip(p_.flags.showIsoGuide);
}
void ViewCommands::toggleIsoSnap() {
  flip(p_.flags.isoSnap);
}
void ViewCommands::toggleOnion() {
  flip(p_.flags.showOnion);
}

void ViewCommands::toggleBaseGrid() {
  if (!p_.document.docMeta().baseSize) {
    shell_.runCommand("onDocSettings");
    return;
  }
  flip(p_.flags.showBaseGrid);
}

void ViewCommands::toggleFocusMode() {
  p_.layout.setFocusMode(!p_.flags.focusMode);
  flip(p_.flags.focusMode);
}

void ViewCommands::toggleSymmetry() {
  p_.symmetry.toggleSymmetry();
  shell_.viewStateChanged();
}
void ViewCommands::toggleTileMode() {
  p_.symmetry.toggleTileMode();
  shell_.viewStateChanged();
}
void ViewCommands::toggleColorUsage() {
  p_.document.setColorUsageOn(!p_.document.colorUsageOn());
  shell_.viewStateChanged();
}

void ViewCommands::toggleUnderlay() {
  p_.underlay.toggle();
}

void ViewCommands::toggleStageTransparent() {
  flipSetting(p_.settings, "stage.transparent");
}
void ViewCommands::toggleSlices() {
  flipSetting(p_.settings, "slice.overlay");
}

}  // namespace zek
