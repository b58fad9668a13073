#pragma once
// The motion of a tween span over its generated frames: easing, path sampling and the wave
// displacement. Pure functions over index buffers.
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/wrap.hpp"

namespace zek {

// t eased by "linear", "easeIn", "easeOut" or "easeInOut" (any other name is linear).
double applyEasing(double t, std::string_view easing);

struct SampledPath {
  std::vector<Point> pts;
  std::vector<double> cum;  // running arc length at each sample
  double total = 0;
};

// 32 Catmull-Rom samples per segment for a smooth path, the points themselves otherwise,
// then the end point (the first point again on a closed path).
SampledPath sampleTweenPath(const TweenPath& path);
// The point at fraction t (clamped to 0..1) of the arc length.
Point pathPointAt(const SampledPath& path, double t);

struct PixelShift {
  int dx = 0, dy = 0;
  friend bool operator==(const PixelShift&, const PixelShift&) = default;
};
// The whole-pixel shift at fraction t, relative to the rounded first sample.
PixelShift pathOffsetAt(const SampledPath& path, double t);
// The eased fraction of the path reached at span frame k of u.
double pathFrameFraction(int k, int u, bool closed, std::string_view easing);

// 2π · cycles · eased(k / (u + 1)).
double wavePhase(const TweenWave& wave, int k, int u, std::string_view easing);
// The source with its rows (axis "x") or columns (axis "y") slid by the wave at the phase.
Bytes renderWaveFrame(const Bytes& source, int width, int height, const TweenWave& wave,
                      double phase, std::optional<TileMode> tile);

}  // namespace zek
