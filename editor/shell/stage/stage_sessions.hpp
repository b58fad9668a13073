#pragma once
// What the session bars over the stage ask of the shell: the editing sessions the shell drives
// (which one is open), the canvas's resize draft, Apply and
// Cancel of the open session, the timeline's cel range that a pose becomes a keyframe over,
// and the menus following a change made from a bar. The App is one; a bar given this sees
// nothing else of it.
#include <optional>

#include "shell/app/shell_state.hpp"

namespace zek {

class StageSessions {
 public:
  virtual ~StageSessions() = default;

  // The transform, path and wave sessions: which is open, and its hint.
  virtual SessionPort& sessions() = 0;
  // The draft while it counts (its tab is active and the canvas still has its size).
  virtual const ResizeDraft* resizeDraft() const = 0;
  virtual void applyResizeDraft() = 0;
  virtual void cancelResizeDraft() = 0;
  virtual void commitTransform() = 0;
  virtual void cancelTransform() = 0;
  virtual void applyPathSession() = 0;
  virtual void cancelPathSession() = 0;
  virtual void applyWaveSession() = 0;
  virtual void cancelWaveSession() = 0;
  // The cel range the timeline has selected (none without one), and the open pose made a
  // tween over it.
  virtual const std::optional<CelRange>& celRange() const = 0;
  virtual void keyframeFromCelRange() = 0;
  virtual void refreshMenus() = 0;
};

}  // namespace zek
