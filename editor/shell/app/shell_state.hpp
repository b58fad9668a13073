#pragma once
// What the shell keeps that belongs to no single document: its view toggles, the tab's saved
// view of the stage and playback, the resize-by-drag draft, and the door to the editing
// sessions (transform, path, wave) that the controller runs.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "shell/stage/playback.hpp"
#include "shell/stage/stage_model.hpp"

namespace zek {

struct ShellFlags {
  bool showGrid = true;
  bool showBaseGrid = true;
  bool showIsoGuide = false;
  bool isoSnap = false;
  bool showOnion = false;
  bool focusMode = false;
};

// The shell's half of a tab's saved view, kept while another tab is active.
struct SavedAppView {
  int pixelSize = 16;
  std::optional<StageScroll> scroll;  // none: centre the stage
  std::optional<LoopRange> loopRange;
  int fps = 10;
  std::vector<EntityId> collapsedTagIds;
};

// The timeline's cel range: a layer and the frames it spans, in timeline order.
struct CelRange {
  EntityId layerId;
  std::vector<EntityId> frameIds;
};

// Sizes and an angle typed into the properties panel for floating pixels or an armed target,
// waiting for the free transform that applies them.
struct BoundsEdit {
  std::optional<double> w, h, angle;
  bool lockRatio = false;
};

// The proposed new bounds of the canvas while it is resized by dragging, in document pixels.
struct ResizeDraft {
  std::string tab;
  int docW = 0;
  int docH = 0;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

// The editing sessions as the shell drives them. A port over no sessions answers "not open"
// to every query and does nothing on every action; `ControllerSessions`
// (shell/app/controller_sessions.hpp) is the one over the controller's transform, path and
// wave sessions.
class SessionPort {
 public:
  virtual ~SessionPort() = default;

  virtual bool transformOpen() const { return false; }
  virtual bool pathOpen() const { return false; }
  virtual bool waveOpen() const { return false; }
  // The transform bar's hint key for the open session.
  virtual std::string transformHint() const { return "warp.hintFree"; }
  virtual bool tweenPending() const { return false; }
  // Whether a transform of the kind began.
  virtual bool beginTransform(const std::string& /*kind*/) { return false; }
  // The error text of a refused commit; none when it was committed.
  virtual std::optional<std::string> commitTransform() { return std::nullopt; }
  virtual void cancelTransform() {}
  // Apply answers the notice to show: the error text, or the success text.
  virtual std::optional<std::string> applyPath() { return std::nullopt; }
  virtual void cancelPath() {}
  virtual void removeLastPathPoint() {}
  virtual int pathPointCount() const { return 0; }
  virtual std::optional<std::string> applyWave() { return std::nullopt; }
  virtual void cancelWave() {}
};

}  // namespace zek
