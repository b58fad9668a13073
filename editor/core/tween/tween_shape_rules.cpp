#include "core/tween/tween_shape_rules.hpp"

#include <cmath>

#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/message_values.hpp"

namespace zek {
namespace {

bool isIntegerIn(const Json* v, int lo, int hi) {
  return jsonIntegerIn(v, lo, hi).has_value();
}

struct RangeRule {
  const char* name;
  int lo, hi;
  const char* message;
};

constexpr RangeRule kWaveRanges[] = {
    {"amplitude", 1, 64, "wave amplitude out of range (1..64)"},
    {"wavelength", 2, 512, "wave wavelength out of range (2..512)"},
    {"cycles", 1, 8, "wave cycles out of range (1..8)"},
};

}  // namespace

std::optional<std::string> validateTweenPath(const Json* path) {
  const Json* points = jsonMember(path, "points");
  if (!points || !points->is_array() || points->size() < 2) {
    return "tween path needs at least 2 points";
  }
  if (points->size() > kMaxTweenPathPoints) return "tween path has too many points (max 256)";
  for (const auto& point : *points) {
    if (!isFiniteNumber(jsonMember(&point, "x")) || !isFiniteNumber(jsonMember(&point, "y"))) {
      return "tween path has non-finite coordinates";
    }
  }
  return std::nullopt;
}

std::optional<std::string> validateTweenWave(const Json* wave) {
  const Json* axis = jsonMember(wave, "axis");
  if (!isJsonText(axis, "x") && !isJsonText(axis, "y"))
    return "unknown wave axis: " + valueAsText(axis);
  for (const auto& rule : kWaveRanges) {
    if (!isIntegerIn(jsonMember(wave, rule.name), rule.lo, rule.hi)) return rule.message;
  }
  const Json* anchor = jsonMember(wave, "anchor");
  if (anchor && !anchor->is_null() && !isJsonText(anchor, "low") && !isJsonText(anchor, "high")) {
    return "unknown wave anchor: " + valueAsText(anchor);
  }
  return std::nullopt;
}

Result<TweenPath> normalizeTweenPath(const Json* input) {
  Json path = Json::object();
  Json points = Json::array();
  if (const Json* given = jsonMember(input, "points"); given && given->is_array()) {
    for (const auto& point : *given) {
      Json copy = Json::object();
      if (const Json* x = jsonMember(&point, "x")) copy["x"] = *x;
      if (const Json* y = jsonMember(&point, "y")) copy["y"] = *y;
      points.push_back(std::move(copy));
    }
  }
  path["points"] = std::move(points);
  if (auto message = validateTweenPath(&path)) return fail(*message);
  TweenPath out;
  out.points.reserve(path["points"].size());
  for (const auto& point : path["points"]) {
    out.points.push_back({point["x"].get<double>(), point["y"].get<double>()});
  }
  const Json* smooth = jsonMember(input, "smooth");
  const Json* closed = jsonMember(input, "closed");
  out.smooth = !(smooth && smooth->is_boolean() && !smooth->get<bool>());
  out.closed = closed && closed->is_boolean() && closed->get<bool>();
  return out;
}

Result<TweenWave> normalizeTweenWave(const Json* input) {
  Json wave = Json::object();
  for (const char* name : {"axis", "amplitude", "wavelength", "cycles", "anchor"}) {
    const Json* v = jsonMember(input, name);
    if (v && !v->is_null()) wave[name] = *v;
  }
  if (!wave.contains("cycles")) wave["cycles"] = 1;
  if (auto message = validateTweenWave(&wave)) return fail(*message);
  TweenWave out;
  out.axis = wave["axis"].get<std::string>();
  out.amplitude = static_cast<int>(wave["amplitude"].get<double>());
  out.wavelength = static_cast<int>(wave["wavelength"].get<double>());
  out.cycles = static_cast<int>(wave["cycles"].get<double>());
  if (wave.contains("anchor")) out.anchor = wave["anchor"].get<std::string>();
  return out;
}

Json tweenPathToJson(const TweenPath& path) {
  Json points = Json::array();
  for (const auto& p : path.points) points.push_back(Json{{"x", p.x}, {"y", p.y}});
  return Json{{"points", std::move(points)}, {"smooth", path.smooth}, {"closed", path.closed}};
}

Json tweenWaveToJson(const TweenWave& wave) {
  Json out{{"axis", wave.axis},
           {"amplitude", wave.amplitude},
           {"wavelength", wave.wavelength},
           {"cycles", wave.cycles}};
  if (wave.anchor) out["anchor"] = *wave.anchor;
  return out;
}

}  // namespace zek
