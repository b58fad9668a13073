#include "shell/panel_hookup/timeline_hookup.hpp"

#include <algorithm>

#include "shell/app/app.hpp"
#include "shell/app/shell_state.hpp"
#include "shell/stage/playback.hpp"
#include "ui/settings/settings_store.hpp"

namespace zek {

std::optional<TimelineLoop> TimelineHookup::loopRange() const {
  if (!playback_) return std::nullopt;
  const auto& loop = playback_->loopRange();
  return loop ? std::optional(TimelineLoop{loop->fromId, loop->toId}) : std::nullopt;
}

void TimelineHookup::setLoopRange(std::optional<TimelineLoop> loop) {
  if (playback_)
    playback_->setLoopRange(loop ? std::optional(LoopRange{loop->fromId, loop->toId})
                                 : std::nullopt);
}

void TimelineHookup::setTagCollapsed(const EntityId& tagId, bool collapsed) {
  std::erase(collapsedTagIds_, tagId);
  if (collapsed) collapsedTagIds_.push_back(tagId);
}

bool TimelineHookup::playing() const {
  return playback_ && playback_->playing();
}

void TimelineHookup::togglePlay() {
  if (playback_) playback_->toggle();
}

int TimelineHookup::fps() const {
  return playback_ ? playback_->fps() : 10;
}

void TimelineHookup::setFps(int fps) {
  if (playback_) app_.setFps(fps);
}

bool TimelineHookup::onion() const {
  return app_.flags().showOnion;
}

void TimelineHookup::toggleOnion() {
  app_.onToggleOnion();
}

void TimelineHookup::openAnimPreview() {
  app_.onOpenAnimPreview();
}

bool TimelineHookup::showPreview() const {
  return app_.settings().setting("timeline.preview") != false;
}

void TimelineHookup::togglePreview() {
  app_.settings().setSetting("timeline.preview",
                             app_.settings().setting("timeline.preview") == false);
}

void TimelineHookup::celRangeChanged(std::optional<CelRangeReport> range) {
  app_.setCelRange(range ? std::optional(CelRange{range->layerId, range->frameIds}) : std::nullopt);
}

void TimelineHookup::keyframeRange(const EntityId& layerId, const std::vector<EntityId>& frameIds,
                                   const std::string& kind) {
  app_.onKeyframeRange(layerId, frameIds, kind);
}

void TimelineHookup::pathRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  app_.onPathRange(layerId, frameIds);
}

void TimelineHookup::waveRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  app_.onWaveRange(layerId, frameIds);
}

void TimelineHookup::openTweenSession(const EntityId& spanId) {
  app_.onOpenTweenSession(spanId);
}

void TimelineHookup::bakeTween(const EntityId& spanId) {
  app_.onBakeTween(spanId);
}

}  // namespace zek
