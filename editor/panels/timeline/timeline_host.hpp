#pragma once
// What the timeline reads of the editor shell and hands back to it: the loop range, the
// collapsed tags, playback, the frame rate, the onion skin and the preview row, the cel range
// for the tween sessions and the sessions the cel menu starts. An empty member reads as off
// or none; an empty action does nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

struct TimelineLoop {
  EntityId fromId, toId;
  friend bool operator==(const TimelineLoop&, const TimelineLoop&) = default;
};

// The cel range as the shell keeps it for creating tween spans.
struct CelRangeReport {
  EntityId layerId;
  std::vector<EntityId> frameIds;
};

struct TimelineHost {
  std::function<std::optional<TimelineLoop>()> loopRange;
  std::function<void(std::optional<TimelineLoop>)> setLoopRange;
  std::function<std::vector<EntityId>()> collapsedTagIds;
  std::function<void(const EntityId&, bool collapsed)> setTagCollapsed;
  std::function<bool()> playing;
  std::function<void()> togglePlay;
  std::function<int()> fps;
  std::function<void(int)> setFps;  // the shell retimes the frames and keeps the rate
  std::function<bool()> onion;
  std::function<void()> toggleOnion;
  std::function<void()> openAnimPreview;
  std::function<bool()> showPreview;
  std::function<void()> togglePreview;
  std::function<void(std::optional<CelRangeReport>)> celRangeChanged;
  // The cel menu's sessions over the first and last of the frames.
  std::function<void(const EntityId& layerId, const std::vector<EntityId>& frameIds,
                     const std::string& kind)>
      keyframeRange;
  std::function<void(const EntityId&layerId, const std::vector<EntityId>&frameIds)> pathRange,
      waveRange;
  std::function<void(const EntityId& spanId)> openTweenSession;
  // Bakes a span and tells the user; empty: the controller bakes it without a word.
  std::function<void(const EntityId& spanId)> bakeTween;
};

}  // namespace zek
