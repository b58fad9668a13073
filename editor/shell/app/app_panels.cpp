// The panels around the stage. Each is made here, once, over the controller and the shell's
// services, and put in its place of the window; the widgets own them from then on.
#include "panels/dock/dock.hpp"
#include "panels/layers/layers_panel.hpp"
#include "panels/options/tool_options_bar.hpp"
#include "panels/props/properties_panel.hpp"
#include "panels/rail/tool_rail.hpp"
#include "panels/timeline/timeline_panel.hpp"
#include "shell/app/app.hpp"
#include "shell/app/app_widgets.hpp"
#include "shell/floats/float_layer.hpp"
#include "shell/panel_hookup/layer_hookup.hpp"
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "shell/panel_hookup/timeline_hookup.hpp"
#include "shell/stage/stage_view.hpp"
#include "ui/keymap/live_keymap.hpp"

namespace zek {

void App::createPanels() {
  // The tool rail, the tool options bar, and down the right-hand column the properties panel
  // (while there is something to type into), the palette panel and the dock with its lists.
  auto* tools = new PanelHookup({.shell = *this,
                                 .commands = *this,
                                 .notices = *this,
                                 .window = window_,
                                 .views = *controller_,
                                 .palette = *controller_,
                                 .dock = *controller_,
                                 .tools = controller_->tools(),
                                 .selection = controller_->selectionAndMove(),
                                 .slices = controller_->sliceActions(),
                                 .transforms = controller_->transformActions(),
                                 .symmetry = controller_->symmetryActions(),
                                 .move = controller_->moveActions(),
                                 .settings = settings_,
                                 .strings = *strings_,
                                 .keymap = *keymap_,
                                 .flags = flags_,
                                 .files = *files_,
                                 .flows = *dialogs_,
                                 .host = services_.host});
  panels_ = tools;
  widgets_->place(WindowSlot::ToolRail, tools->rail());
  widgets_->place(WindowSlot::ToolOptions, tools->optionsBar());
  widgets_->place(WindowSlot::Dock, tools->propertiesSwitch());
  widgets_->place(WindowSlot::Dock, tools->propertiesPanel());
  widgets_->place(WindowSlot::Dock, tools->paletteArea());
  widgets_->place(WindowSlot::Dock, tools->dock());
  tools->refresh();  // placing shows every pane; only what the side panel holds now stays
  // The layer rows' commands, shared by the layers panel (the dock's first tab) and the
  // timeline's layer column.
  layerCommands_ = std::make_shared<LayerCommands>(
      LayerPanelServices{.document = *controller_,
                         .strings = *strings_,
                         .shell = std::make_unique<LayerHookup>(*this, *dialogs_, *keymap_)});
  tools->setLayersPanel(new LayersPanel(layerCommands_));
  // The floating windows over the stage's visible part.
  floatLayer_ = std::make_unique<FloatLayer>(
      FloatLayerParts{*this, floats_, *tabs_, *controller_, controller_->tools(), *underlay_,
                      widgets_->canvas(), services_.scheduler, *strings_},
      *widgets_->stage().viewport());
  // The timeline over the document's frames, tags and cels, and the shell's loop range,
  // playback, frame rate, onion skin, collapsed tags, preview row and tween sessions.
  timeline_ = new Timeline(
      layerCommands_, *controller_,
      std::make_unique<TimelineHookup>(TimelineHookupParts{.shell = *this,
                                                           .settings = settings_,
                                                           .flags = flags_,
                                                           .playback = playback_,
                                                           .collapsedTagIds = collapsedTagIds_}));
  widgets_->place(WindowSlot::Timeline, timeline_);
}

}  // namespace zek
