#include "shell/app/controller_sessions.hpp"

#include "controller/actions/transform_actions.hpp"
#include "controller/actions/tween_session_actions.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

bool ControllerSessions::transformOpen() const {
  return transforms_.transforms().session().has_value();
}

bool ControllerSessions::pathOpen() const {
  return tweens_.tweenSessions().path.has_value();
}

bool ControllerSessions::waveOpen() const {
  return tweens_.tweenSessions().wave.has_value();
}

std::string ControllerSessions::transformHint() const {
  if (transforms_.transformTweenPending()) return "warp.hintTweenPending";
  if (transforms_.transformTweenId()) return "warp.hintTweenEditing";
  const std::string kind = transforms_.transformKind().value_or("freeTransform");
  if (kind == "puppet") return "warp.hintPuppet";
  if (kind == "mesh") return "warp.hintMesh";
  if (kind == "bezierMesh") return "warp.hintBezier";
  return "warp.hintFree";
}

bool ControllerSessions::tweenPending() const {
  return transforms_.transformTweenPending();
}

bool ControllerSessions::beginTransform(const std::string& kind) {
  return transforms_.beginTransform(kind);
}

std::optional<std::string> ControllerSessions::commitTransform() {
  return transforms_.commitTransform();
}

void ControllerSessions::cancelTransform() {
  transforms_.cancelTransform();
}

std::optional<std::string> ControllerSessions::applyPath() {
  const bool editing = tweens_.tweenSessions().path && tweens_.tweenSessions().path->tweenId;
  if (auto error = tweens_.applyPathSession()) return error;
  return strings_.text(editing ? "notice.pathUpdated" : "notice.pathCreated");
}

void ControllerSessions::cancelPath() {
  tweens_.cancelPathSession();
}

void ControllerSessions::removeLastPathPoint() {
  tweens_.removeLastPathPoint();
}

int ControllerSessions::pathPointCount() const {
  const auto& path = tweens_.tweenSessions().path;
  return path ? static_cast<int>(path->points.size()) : 0;
}

std::optional<std::string> ControllerSessions::applyWave() {
  const bool editing = tweens_.tweenSessions().wave && tweens_.tweenSessions().wave->tweenId;
  if (auto error = tweens_.applyWaveSession()) return error;
  return strings_.text(editing ? "notice.waveUpdated" : "notice.waveCreated");
}

void ControllerSessions::cancelWave() {
  tweens_.cancelWaveSession();
}

}  // namespace zek
