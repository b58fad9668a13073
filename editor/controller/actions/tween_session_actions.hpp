#pragma once
// The path and wave sessions' actions: one part of the editor controller, reached as
// `tweenSessionActions()`, over the sessions read on `tweenSessions()`. A session begins on a
// source cel, is edited (every path edit publishes a new view, the canvas drawing the path
// from the session; the wave poses play on the canvas) and is applied as one span step; a
// refused apply answers the op's text and keeps its session. The shell closes the other
// sessions before it opens one (controller_tween_sessions.cpp).
#include <functional>
#include <optional>
#include <string>

#include "controller/actions/action_host.hpp"
#include "controller/transform/tween_sessions.hpp"

namespace zek {

class TweenSessionActions {
 public:
  TweenSessionActions(ActionHost& host, TweenSessions& tweens) : host_(host), tweens_(tweens) {}
  TweenSessionActions(const TweenSessionActions&) = delete;
  TweenSessionActions& operator=(const TweenSessionActions&) = delete;

  // The sessions the actions change.
  const TweenSessions& tweenSessions() const { return tweens_; }

  bool beginTweenPathSession(const EntityId& layerId, const EntityId& a, const EntityId& b);
  // Path edits publish a new view (the canvas draws the path from the session).
  void addPathPoint(double x, double y);
  void movePathPoint(int index, double x, double y);
  void removeLastPathPoint();
  void setPathSmooth(bool on);
  void setPathClosed(bool on);
  // None, or the op's error text (the session then stays open).
  std::optional<std::string> applyPathSession();
  void cancelPathSession();
  bool beginTweenWaveSession(const EntityId& layerId, const EntityId& a, const EntityId& b);
  void updateWaveSession(const WavePatch& patch);
  std::optional<std::string> applyWaveSession();
  void cancelWaveSession();

 private:
  // The path or wave span op (add or set); none or the error text.
  std::optional<std::string> applyTweenMotion(const EntityId& layerId, const EntityId& from,
                                              const EntityId& to, const std::string& easing,
                                              const std::optional<EntityId>& tweenId,
                                              const char* key, Op motion);
  // Runs a path edit and publishes a view; nothing without a path session.
  void editPath(const std::function<void()>& edit);

  ActionHost& host_;
  TweenSessions& tweens_;
};

}  // namespace zek
