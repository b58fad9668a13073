#pragma once
// The rules a tween span's path and wave must pass, on the JSON form an op or a
// document file hands over, and the normalised records built from it.

#include <optional>
#include <string>

#include "core/model/tween_span.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

inline constexpr int kMaxTweenPathPoints = 256;

// The first rule the value breaks, or none. A null pointer is a missing value.
std::optional<std::string> validateTweenPath(const Json* path);
std::optional<std::string> validateTweenWave(const Json* wave);

// A fresh path: points copied as {x, y}, smooth unless false, closed only when
// true; then validated.
Result<TweenPath> normalizeTweenPath(const Json* input);
// A fresh wave: axis, amplitude, wavelength, cycles (1 when absent), anchor only
// when given; then validated.
Result<TweenWave> normalizeTweenWave(const Json* input);

// The JSON forms the document file and the op results carry.
Json tweenPathToJson(const TweenPath& path);
Json tweenWaveToJson(const TweenWave& wave);

}  // namespace zek
