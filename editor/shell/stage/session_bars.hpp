#pragma once
// The bars over the stage while a session is open (transform, path, wave) or the canvas is
// resized by dragging: a hint first, the session's controls, then Cancel and a primary Apply.
// A press on a bar never commits the session (the bars are commit shields). A bar keeps its
// controls inside the stage: the hint gives way (stage_bar_rows.hpp).
#include <QWidget>
#include <memory>
#include <string>

class QLabel;

namespace zek {

class Button;
class TransformActions;
class TweenSessionActions;
class SessionControls;
class StageSessions;
class StageView;
class SessionPort;
class StageBarRows;
namespace strings {
class StringTable;
}

enum class SessionBarKind { None, Transform, Wave, Path, Resize };

// Which bar shows: the transform first, then path, wave, and the resize draft.
SessionBarKind sessionBarKind(const SessionPort& sessions, const StageSessions& shell);

class SessionBars : public QWidget {
 public:
  // The controller's transform and tween-session parts go to the bar's controls.
  SessionBars(StageSessions& shell, TransformActions& transforms, TweenSessionActions& tweens,
              const strings::StringTable& strings, StageView& stage);
  ~SessionBars() override;

  // Shows the bar of the open session (or none) with its current texts and states.
  void refresh();
  SessionBarKind kind() const { return kind_; }
  QLabel& hint() const { return *hint_; }
  QLabel& detail() const { return *detail_; }
  Button& apply() const { return *apply_; }
  Button& cancel() const { return *cancel_; }
  SessionControls& controls() const { return *controls_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  StageSessions& shell_;
  const strings::StringTable& strings_;
  StageView& stage_;
  SessionBarKind kind_ = SessionBarKind::None;
  std::unique_ptr<StageBarRows> rows_;
  QLabel* hint_;
  QLabel* detail_;
  Button* cancel_;
  Button* apply_;
  SessionControls* controls_;
};

}  // namespace zek
