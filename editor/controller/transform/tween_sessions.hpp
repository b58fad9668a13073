#pragma once
// The path and wave sessions of tween spans: clicked motion paths and waves being set up,
// applied as a span in one undo step. Editing them never changes the document.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

struct PathSession {
  EntityId layerId;
  EntityId fromFrameId, toFrameId;  // in timeline order
  int steps = 0;                    // frames the span generates
  std::vector<Point> points;
  bool smooth = true;
  bool closed = false;
  std::string easing = "linear";
  std::optional<EntityId> tweenId;  // the span being edited
};

struct WaveSession {
  EntityId layerId;
  EntityId fromFrameId, toFrameId;
  int steps = 0;
  TweenWave wave;
  std::string easing = "linear";
  std::optional<EntityId> tweenId;
};

// Fields laid over a wave; `anchor` given as none removes the anchor.
struct WavePatch {
  std::optional<std::string> axis;
  std::optional<int> amplitude, wavelength, cycles;
  std::optional<std::optional<std::string>> anchor;
};

struct TweenSessions {
  std::optional<PathSession> path;
  std::optional<WaveSession> wave;

  void addPathPoint(double x, double y) {
    if (path) path->points.push_back({x, y});
  }
  void movePathPoint(int index, double x, double y) {
    if (path && index >= 0 && index < static_cast<int>(path->points.size()))
      path->points[static_cast<std::size_t>(index)] = {x, y};
  }
  void removeLastPathPoint() {
    if (path && !path->points.empty()) path->points.pop_back();
  }
  void setPathFlags(std::optional<bool> smooth, std::optional<bool> closed) {
    if (!path) return;
    if (smooth) path->smooth = *smooth;
    if (closed) path->closed = *closed;
  }
  void patchWave(const WavePatch& patch) {
    if (!wave) return;
    TweenWave& w = wave->wave;
    if (patch.axis) w.axis = *patch.axis;
    if (patch.amplitude) w.amplitude = *patch.amplitude;
    if (patch.wavelength) w.wavelength = *patch.wavelength;
    if (patch.cycles) w.cycles = *patch.cycles;
    if (patch.anchor) w.anchor = *patch.anchor;
  }
};

}  // namespace zek
