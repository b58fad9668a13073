#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/model/deformer_params.hpp"
#include "core/model/geometry.hpp"

namespace zek {

// A rigid slide along a drawn path: 2–256 points.
struct TweenPath {
  std::vector<Point> points;
  bool smooth = true;
  bool closed = false;
  friend bool operator==(const TweenPath&, const TweenPath&) = default;
};

// A sine wave through the rows ("x") or columns ("y") of the picture.
struct TweenWave {
  std::string axis = "x";
  int amplitude = 1;                  // 1–64
  int wavelength = 2;                 // 2–512
  int cycles = 1;                     // 1–8
  std::optional<std::string> anchor;  // "low" or "high"; absent: the whole picture moves
  friend bool operator==(const TweenWave&, const TweenWave&) = default;
};

// Generated in-betweens of one layer: exactly one of params (a pose), path or wave.
struct TweenSpan {
  std::string id;
  std::string layerId;
  std::string fromFrameId;
  std::string toFrameId;
  std::string easing = "linear";
  std::variant<DeformerParams, TweenPath, TweenWave> motion;
  friend bool operator==(const TweenSpan&, const TweenSpan&) = default;
};

inline const DeformerParams* spanParams(const TweenSpan& s) {
  return std::get_if<DeformerParams>(&s.motion);
}
inline const TweenPath* spanPath(const TweenSpan& s) {
  return std::get_if<TweenPath>(&s.motion);
}
inline const TweenWave* spanWave(const TweenSpan& s) {
  return std::get_if<TweenWave>(&s.motion);
}

}  // namespace zek
