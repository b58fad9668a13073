#pragma once
// What the timeline reads of the editor shell and hands back to it: the loop range, the
// collapsed tags, playback, the frame rate, the onion skin and the preview row, the cel range
// for the tween sessions and the sessions the cel menu starts. The shell's timeline hookup is
// one; the timeline owns the one it is given and calls it for every gesture that changes the
// shell's state.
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

class TimelineHost {
 public:
  virtual ~TimelineHost() = default;

  // None while playback runs over every frame.
  virtual std::optional<TimelineLoop> loopRange() const = 0;
  virtual void setLoopRange(std::optional<TimelineLoop> loop) = 0;
  virtual std::vector<EntityId> collapsedTagIds() const = 0;
  virtual void setTagCollapsed(const EntityId& tagId, bool collapsed) = 0;
  virtual bool playing() const = 0;
  virtual void togglePlay() = 0;
  virtual int fps() const = 0;
  // The shell retimes the frames and keeps the rate.
  virtual void setFps(int fps) = 0;
  virtual bool onion() const = 0;
  virtual void toggleOnion() = 0;
  virtual void openAnimPreview() = 0;
  // The preview row under the frame heads.
  virtual bool showPreview() const = 0;
  virtual void togglePreview() = 0;
  virtual void celRangeChanged(std::optional<CelRangeReport> range) = 0;
  // The cel menu's sessions over the first and last of the frames.
  virtual void keyframeRange(const EntityId& layerId, const std::vector<EntityId>& frameIds,
                             const std::string& kind) = 0;
  virtual void pathRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) = 0;
  virtual void waveRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) = 0;
  virtual void openTweenSession(const EntityId& spanId) = 0;
  // Bakes a span into plain cels and tells the user.
  virtual void bakeTween(const EntityId& spanId) = 0;
};

}  // namespace zek
