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
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"
#include "shell/stage/stage_view.hpp"
#include "ui/keymap/live_keymap.hpp"

namespace zek {

void App::createPanels() {
  // The tool rail, the tool options bar, and down the right-hand column the properties panel
  // (while there is something to type into), the palette panel and the dock with its lists.
  auto* tools = new PanelHookup(window_, *this, [this](KeymapCommand command) {
    return keymap_->keymap()->display(command);
  });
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
  auto layerCommands = std::make_shared<LayerCommands>(LayerPanelServices{
      .document = controller(),
      .controller = controller(),
      .strings = strings(),
      .notice = [this](
                    const std::string& text,
                    bool error) { showNotice(text, error ? NoticeKind::Error : NoticeKind::Info); },
      .opError = [this](const Failure& refusal) { showOpError(refusal); },
      .addTerrainLayer = [this] { onNewTerrainLayer(); },
      .shortcut = [this](KeymapCommand command) { return keymap_->keymap()->display(command); }});
  tools->setLayersPanel(new LayersPanel(layerCommands));
  // The floating windows over the stage's visible part.
  floatLayer_ = std::make_unique<FloatLayer>(
      FloatLayerParts{*this, floats_, *tabs_, *controller_, *underlay_, widgets_->canvas(),
                      services_.scheduler, *strings_},
      *widgets_->stage().viewport());
  // The timeline over the shell's loop range, playback, frame rate, onion skin, collapsed
  // tags and the preview row's setting. Playback is made after the panels (with the stage)
  // and goes before them, so the timeline asks for it each time.
  auto loopOf = [](const std::optional<LoopRange>& l) {
    return l ? std::optional(TimelineLoop{l->fromId, l->toId}) : std::nullopt;
  };
  timeline_ = new Timeline(
      layerCommands,
      TimelineHost{
          .loopRange =
              [this, loopOf] { return playback_ ? loopOf(playback_->loopRange()) : std::nullopt; },
          .setLoopRange =
              [this](std::optional<TimelineLoop> l) {
                if (playback_)
                  playback_->setLoopRange(l ? std::optional(LoopRange{l->fromId, l->toId})
                                            : std::nullopt);
              },
          .collapsedTagIds = [this] { return collapsedTagIds_; },
          .setTagCollapsed =
              [this](const EntityId& id, bool on) {
                std::erase(collapsedTagIds_, id);
                if (on) collapsedTagIds_.push_back(id);
              },
          .playing = [this] { return playback_ && playback_->playing(); },
          .togglePlay =
              [this] {
                if (playback_) playback_->toggle();
              },
          .fps = [this] { return playback_ ? playback_->fps() : 10; },
          .setFps =
              [this](int fps) {
                if (playback_) setFps(fps);
              },
          .onion = [this] { return flags_.showOnion; },
          .toggleOnion = [this] { onToggleOnion(); },
          .showPreview = [this] { return settings_.setting("timeline.preview") != false; },
          .togglePreview =
              [this] {
                settings_.setSetting("timeline.preview",
                                     settings_.setting("timeline.preview") == false);
              },
          .celRangeChanged =
              [this](std::optional<CelRangeReport> range) {
                setCelRange(range ? std::optional(CelRange{range->layerId, range->frameIds})
                                  : std::nullopt);
              },
          .keyframeRange = [this](
                               const EntityId& layer, const std::vector<EntityId>& frames,
                               const std::string& kind) { onKeyframeRange(layer, frames, kind); },
          .pathRange = [this](const EntityId& layer,
                              const std::vector<EntityId>& frames) { onPathRange(layer, frames); },
          .waveRange = [this](const EntityId& layer,
                              const std::vector<EntityId>& frames) { onWaveRange(layer, frames); },
          .openTweenSession = [this](const EntityId& span) { onOpenTweenSession(span); },
          .bakeTween = [this](const EntityId& span) { onBakeTween(span); }});
  widgets_->place(WindowSlot::Timeline, timeline_);
}

}  // namespace zek
