#pragma once
// The session port over the controller's transform, path and wave sessions: each member is
// one call of the controller's transform or tween-session part, with the shell's own words for the
// transform bar's hint and for an applied path or wave.
#include <optional>
#include <string>

#include "shell/app/shell_state.hpp"

namespace zek {

class TransformActions;
class TweenSessionActions;
namespace strings {
class StringTable;
}

class ControllerSessions final : public SessionPort {
 public:
  ControllerSessions(TransformActions& transforms, TweenSessionActions& tweens,
                     const strings::StringTable& strings)
      : transforms_(transforms), tweens_(tweens), strings_(strings) {}

  bool transformOpen() const override;
  bool pathOpen() const override;
  bool waveOpen() const override;
  // A pending tween, an edited tween, then the kind of the open transform.
  std::string transformHint() const override;
  bool tweenPending() const override;
  bool beginTransform(const std::string& kind) override;
  std::optional<std::string> commitTransform() override;
  void cancelTransform() override;
  // The success notice: the path created, or updated when the session edits a tween's path.
  std::optional<std::string> applyPath() override;
  void cancelPath() override;
  void removeLastPathPoint() override;
  int pathPointCount() const override;
  // The success notice: the wave created, or updated when the session edits a tween's wave.
  std::optional<std::string> applyWave() override;
  void cancelWave() override;

 private:
  TransformActions& transforms_;
  TweenSessionActions& tweens_;
  const strings::StringTable& strings_;
};

}  // namespace zek
