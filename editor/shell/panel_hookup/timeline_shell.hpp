#pragma once
// What the timeline's hookup uses of the editor: the settings (the preview row), the shell's
// view flags (the onion skin), the stage's playback and the collapsed tags, and from the shell
// itself only the frame rate's change, the cel range, the onion skin's switch, the animation
// preview and the cel menu's tween sessions. The App is the TimelineShell; a hookup given these
// sees nothing else of it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "shell/app/shell_state.hpp"

namespace zek {

class Playback;
class SettingsStore;

class TimelineShell {
 public:
  virtual ~TimelineShell() = default;

  // A new frame rate: the frames at the old rate's duration take the new one, as one step.
  // Only while playback exists.
  virtual void setFps(int fps) = 0;
  // The cel range the timeline has selected, kept for the tween sessions (none without one).
  virtual void setCelRange(std::optional<CelRange> range) = 0;
  virtual void onToggleOnion() = 0;
  virtual void onOpenAnimPreview() = 0;
  // The cel menu's sessions: a pose span of the kind ("freeTransform", "mesh" or "puppet"), a
  // path or a wave over the first and last of the frames; a span's session opened again; a
  // span baked into plain cels.
  virtual void onKeyframeRange(const EntityId& layerId, const std::vector<EntityId>& frameIds,
                               const std::string& kind) = 0;
  virtual void onPathRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) = 0;
  virtual void onWaveRange(const EntityId& layerId, const std::vector<EntityId>& frameIds) = 0;
  virtual void onOpenTweenSession(const EntityId& spanId) = 0;
  virtual void onBakeTween(const EntityId& spanId) = 0;
};

struct TimelineHookupParts {
  TimelineShell& shell;
  SettingsStore& settings;
  const ShellFlags& flags;
  // Made after the panels and gone before them: looked up at every call.
  const std::unique_ptr<Playback>& playback;
  std::vector<EntityId>& collapsedTagIds;
};

}  // namespace zek
