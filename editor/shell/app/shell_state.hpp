#pragma once
// What the shell keeps that belongs to no single document: its view toggles, the tab's saved
// view of the stage and playback, the resize-by-drag draft, and the door to the editing
// sessions (transform, path, wave) that the controller runs.
#include <any>
#include <functional>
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

// The editing sessions as the shell drives them. Each member may be empty while the
// controller does not offer it: an empty query answers "not open", an empty action does
// nothing.
struct SessionPort {
  std::function<bool()> transformOpen;
  std::function<bool()> pathOpen;
  std::function<bool()> waveOpen;
  // The transform bar's hint key for the open session.
  std::function<std::string()> transformHint;
  std::function<bool()> tweenPending;
  std::function<bool(const std::string& kind)> beginTransform;
  std::function<std::optional<std::string>()> commitTransform;  // an error text
  std::function<void()> cancelTransform;
  // Apply answers the notice to show: the error text, or the success text.
  std::function<std::optional<std::string>()> applyPath;
  std::function<void()> cancelPath;
  std::function<void()> removeLastPathPoint;
  std::function<int()> pathPointCount;
  std::function<std::optional<std::string>()> applyWave;
  std::function<void()> cancelWave;

  static bool ask(const std::function<bool()>& query) { return query && query(); }
  static void run(const std::function<void()>& action) {
    if (action) action();
  }
};

}  // namespace zek
