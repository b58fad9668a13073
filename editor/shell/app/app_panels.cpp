// The panels around the stage. Each is made here, once, over the controller and the shell's
// services, and put in its place of the window; the widgets own them from then on.
#include "panels/dock/dock.hpp"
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
}

}  // namespace zek
