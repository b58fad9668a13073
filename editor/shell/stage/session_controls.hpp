#pragma once
// The controls of the session bars between the hint and Cancel / Apply: the free transform's
// scale and angle readout, the mesh's handles toggle and divisions, the in-between group and
// Save (as a deformer); the wave's axis, amplitude, wavelength, cycles and anchor; the path's
// smooth and closed switches. Built once; each refresh shows the controls of the open
// session with the session's values.
#include <QWidget>
#include <string>

#include "core/editing/quad_metrics.hpp"

class QLabel;
class QPushButton;

namespace zek {

class TransformActions;
class TweenSessionActions;
class StageSessions;
class Stepper;
enum class SessionBarKind;
namespace strings {
class StringTable;
}

// "W100% H100% ∠0.0°": the percentages rounded, the angle always with one decimal.
std::string transformReadout(const QuadScale& scale);

class SessionControls : public QWidget {
 public:
  // The transform and tween sessions' parts of the controller, whose sessions the controls
  // show and change.
  SessionControls(StageSessions& shell, TransformActions& transforms, TweenSessionActions& tweens,
                  const strings::StringTable& strings, QWidget* parent);
  void refresh(SessionBarKind kind);

  QLabel& readout() const { return *readout_; }
  QPushButton& handles() const { return *handles_; }
  Stepper& cols() const { return *cols_; }
  Stepper& rows() const { return *rows_; }
  Stepper& inbetweenCount() const { return *inbetweens_; }
  QPushButton& inbetween() const { return *inbetween_; }
  QPushButton& keyframe() const { return *keyframe_; }
  QPushButton& saveDeformer() const { return *save_; }
  QPushButton& axis(bool y) const { return y ? *axisY_ : *axisX_; }
  Stepper& amplitude() const { return *amplitude_; }
  Stepper& wavelength() const { return *wavelength_; }
  Stepper& cycles() const { return *cycles_; }
  // 0: no anchor, 1: low, 2: high.
  QPushButton& anchor(int which) const { return *anchors_[which]; }
  QPushButton& smooth() const { return *smooth_; }
  QPushButton& closed() const { return *closed_; }

 private:
  void buildTransform();
  void buildWave();
  void buildPath();
  void refreshTransform();
  void refreshWave();
  void refreshPath();
  void changed();

  StageSessions& shell_;
  TransformActions& transforms_;
  TweenSessionActions& tweens_;
  const strings::StringTable& strings_;
  QWidget* transform_ = nullptr;
  QWidget* mesh_ = nullptr;
  QWidget* inbetweenGroup_ = nullptr;
  QWidget* wave_ = nullptr;
  QWidget* path_ = nullptr;
  QLabel* readout_ = nullptr;
  QPushButton* handles_ = nullptr;
  Stepper* cols_ = nullptr;
  Stepper* rows_ = nullptr;
  Stepper* inbetweens_ = nullptr;
  QPushButton* inbetween_ = nullptr;
  QPushButton* keyframe_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* axisX_ = nullptr;
  QPushButton* axisY_ = nullptr;
  Stepper* amplitude_ = nullptr;
  Stepper* wavelength_ = nullptr;
  Stepper* cycles_ = nullptr;
  QPushButton* anchors_[3] = {};
  QPushButton* smooth_ = nullptr;
  QPushButton* closed_ = nullptr;
};

}  // namespace zek
