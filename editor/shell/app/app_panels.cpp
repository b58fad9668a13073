// The panels around the stage. Each is made here, once, over the controller and the shell's
// services, and put in its place of the window; the widgets own them from then on.
#include "panels/dock/dock.hpp"
#include "panels/layers/layers_panel.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "panels/props/properties_panel.hpp"
#include "panels/rail/tool_rail.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "ui/keymap/live_keymap.hpp"

namespace zek {

void App::createPanels() {
  // The tool rail, the tool options bar, the properties panel and the dock with its lists.
  auto* tools = new PanelHookup(window_, *this, [this](KeymapCommand command) {
    return keymap_->keymap()->display(command);
  });
  widgets_->place(WindowSlot::ToolRail, tools->rail());
  widgets_->place(WindowSlot::ToolOptions, tools->optionsBar());
  widgets_->place(WindowSlot::Dock, tools->propertiesPanel());
  widgets_->place(WindowSlot::Dock, tools->dock());
  // The layer rows' commands, shared by the layers panel (the dock's first tab) and the
  // timeline's layer column.
  auto layerCommands = std::make_shared<LayerCommands>(LayerPanelServices{
      .controller = controller(),
      .strings = strings(),
      .notice = [this](const std::string& text, bool error) { showNotice(text, error ? NoticeKind::Error : NoticeKind::Info); },
      .opError = [this](const std::string& text) { showOpError(text); },
      .addTerrainLayer = [this] { onNewTerrainLayer(); },
      .shortcut = [this](KeymapCommand command) { return keymap_->keymap()->display(command); }});
  tools->setLayersPanel(new LayersPanel(layerCommands));
}

}  // namespace zek
