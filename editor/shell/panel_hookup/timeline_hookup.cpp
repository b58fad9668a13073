/*
 * Answers the timeline panel's questions and passes its requests on, converting between the
 * panel's own range types and those of playback and the shell. It holds only references to state
 * owned elsewhere, so nothing here needs to be kept in step.
 */
#include "shell/panel_hookup/timeline_hookup.hpp"

#include <algorithm>

#include "shell/stage/playback.hpp"
#include "ui/settings/settings_store.hpp"

namespace zek {

std::optional<TimelineLoop> TimelineHookup::loopRange() const {
  if (!p_.playback) return std::nullopt;
  const auto& loop = p_.playback->loopRange();
  return loop ? std::optional(TimelineLoop{loop->fromId, loop->toId}) : std::nullopt;
}

void TimelineHookup::setLoopRange(std::optional<TimelineLoop> loop) {
  if (p_.playback)
    p_.playback->setLoopRange(loop ? std::optional(LoopRange{loop->fromId, loop->toId})
                                   : std::nullopt);
}

void TimelineHookup::setTagCollapsed(const EntityId& tagId, bool collapsed) {
  // Erasing first keeps a tag listed at most once, even when it is collapsed twice in a row; a tag
  // already listed moves to the end.
  std::erase(p_.collapsedTagIds, tagId);
  if (collapsed) p_.collapsedTagIds.push_back(tagId);
}

bool TimelineHookup::playing() const {
  return p_.playback && p_.playback->playing();
}

void TimelineHookup::togglePlay() {
  if (p_.playback) p_.playback->toggle();
}

int TimelineHookup::fps() const {
  return p_.playback ? p_.playback->fps() : 10;
}

void TimelineHookup::setFps(int fps) {
  // The change goes through the shell, not straight to playback, and the shell's setFps may be
  // called only while playback exists.
  if (p_.playback) p_.shell.setFps(fps);
}

bool TimelineHookup::onion() const {
  return p_.flags.showOnion;
}

void TimelineHookup::toggleOnion() {
  p_.shell.onToggleOnion();
}

void TimelineHookup::openAnimPreview() {
  p_.shell.onOpenAnimPreview();
}

bool TimelineHookup::showPreview() const {
  // Anything but a stored false shows the row.
  return p_.settings.setting("timeline.preview") != false;
}

void TimelineHookup::togglePreview() {
  // This mirrors showPreview: a stored false becomes true, and whatever else is there becomes
  // false, so the first toggle of an untouched setting that reads as shown hides the row.
  p_.settings.setSetting("timeline.preview", p_.settings.setting("timeline.preview") == false);
}

void TimelineHookup::celRangeChanged(std::optional<CelRangeReport> range) {
  // No range is passed on as well, which clears the one the shell keeps.
  p_.shell.setCelRange(range ? std::optional(CelRange{range->layerId, range->frameIds})
                             : std::nullopt);
}

void TimelineHookup::keyframeRange(const EntityId& layerId, const std::vector<EntityId>& frameIds,
                                   const std::string& kind) {
  p_.shell.onKeyframeRange(layerId, frameIds, kind);
}

void TimelineHookup::pathRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  p_.shell.onPathRange(layerId, frameIds);
}

void TimelineHookup::waveRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) {
  p_.shell.onWaveRange(layerId, frameIds);
}

void TimelineHookup::openTweenSession(const EntityId& spanId) {
  p_.shell.onOpenTweenSession(spanId);
}

void TimelineHookup::bakeTween(const EntityId& spanId) {
  p_.shell.onBakeTween(spanId);
}

}  // namespace zek
