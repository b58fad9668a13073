#include "shell/app/controller_sessions.hpp"

#include "controller/editor_controller.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

bool ControllerSessions::transformOpen() const {
  return controller_.transforms().session().has_value();
}

bool ControllerSessions::pathOpen() const {
  return controller_.tweenSessions().path.has_value();
}

bool ControllerSessions::waveOpen() const {
  return controller_.tweenSessions().wave.has_value();
}

std::string ControllerSessions::transformHint() const {
  if (controller_.transformActions().transformTweenPending()) return "warp.hintTweenPending";
  if (controller_.transformActions().transformTweenId()) return "warp.hintTweenEditing";
  const std::string kind = controller_.transformActions().transformKind().value_or("freeTransform");
  if (kind == "puppet") return "warp.hintPuppet";
  if (kind == "mesh") return "warp.hintMesh";
  if (kind == "bezierMesh") return "warp.hintBezier";
  return "warp.hintFree";
}

bool ControllerSessions::tweenPending() const {
  return controller_.transformActions().transformTweenPending();
}

bool ControllerSessions::beginTransform(const std::string& kind) {
  return controller_.transformActions().beginTransform(kind);
}

std::optional<std::string> ControllerSessions::commitTransform() {
  return controller_.transformActions().commitTransform();
}

void ControllerSessions::cancelTransform() {
  controller_.transformActions().cancelTransform();
}

std::optional<std::string> ControllerSessions::applyPath() {
  const bool editing =
      controller_.tweenSessions().path && controller_.tweenSessions().path->tweenId;
  if (auto error = controller_.tweenSessionActions().applyPathSession()) return error;
  return strings_.text(editing ? "notice.pathUpdated" : "notice.pathCreated");
}

void ControllerSessions::cancelPath() {
  controller_.tweenSessionActions().cancelPathSession();
}

void ControllerSessions::removeLastPathPoint() {
  controller_.tweenSessionActions().removeLastPathPoint();
}

int ControllerSessions::pathPointCount() const {
  const auto& path = controller_.tweenSessions().path;
  return path ? static_cast<int>(path->points.size()) : 0;
}

std::optional<std::string> ControllerSessions::applyWave() {
  const bool editing =
      controller_.tweenSessions().wave && controller_.tweenSessions().wave->tweenId;
  if (auto error = controller_.tweenSessionActions().applyWaveSession()) return error;
  return strings_.text(editing ? "notice.waveUpdated" : "notice.waveCreated");
}

void ControllerSessions::cancelWave() {
  controller_.tweenSessionActions().cancelWaveSession();
}

}  // namespace zek
