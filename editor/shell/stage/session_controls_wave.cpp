// The wave bar's and the path bar's controls.
#include <QPushButton>

#include "controller/actions/tween_session_actions.hpp"
#include "shell/stage/session_controls.hpp"
#include "shell/stage/session_parts.hpp"

namespace zek {

void SessionControls::buildWave() {
  const SessionParts parts{strings_};
  TweenSessionActions& c = tweens_;
  wave_ = parts.group(this);
  const auto update = [this, &c](WavePatch patch) {
    c.updateWaveSession(patch);
    changed();
  };
  axisX_ = parts.toggle(wave_, "wave.axisX", "wave.axisXHint");
  axisY_ = parts.toggle(wave_, "wave.axisY", "wave.axisYHint");
  for (QPushButton* axis : {axisX_, axisY_})
    QObject::connect(axis, &QPushButton::clicked, this,
                     [update, y = axis == axisY_] { update({.axis = y ? "y" : "x"}); });
  amplitude_ = parts.stepper(wave_, "wave.amplitude", 1, 64, "wave.amplitudeHint",
                             "wave.amplitudeDown", "wave.amplitudeUp");
  wavelength_ = parts.stepper(wave_, "wave.wavelength", 2, 512, "wave.wavelengthHint",
                              "wave.wavelengthDown", "wave.wavelengthUp");
  cycles_ = parts.stepper(wave_, "wave.cycles", 1, 8, "wave.cyclesHint", "wave.cyclesDown",
                          "wave.cyclesUp");
  amplitude_->onChange = [update](double v) { update({.amplitude = static_cast<int>(v)}); };
  wavelength_->onChange = [update](double v) { update({.wavelength = static_cast<int>(v)}); };
  cycles_->onChange = [update](double v) { update({.cycles = static_cast<int>(v)}); };
  parts.label(wave_, "wave.anchorLabel");
  anchors_[0] = parts.toggle(wave_, "wave.anchorNone", "wave.anchorNoneHint");
  anchors_[1] = parts.toggle(wave_, "wave.anchorTop", "wave.anchorHint");
  anchors_[2] = parts.toggle(wave_, "wave.anchorBottom", "wave.anchorHint");
  for (int which = 0; which < 3; ++which)
    QObject::connect(anchors_[which], &QPushButton::clicked, this, [update, which] {
      WavePatch patch;
      patch.anchor = which == 0 ? std::optional<std::string>()
                                : std::optional<std::string>(which == 1 ? "low" : "high");
      update(patch);
    });
}

void SessionControls::refreshWave() {
  const auto& session = tweens_.tweenSessions().wave;
  if (!session) return;
  const TweenWave& wave = session->wave;
  const bool x = wave.axis != "y";
  axisX_->setChecked(x);
  axisY_->setChecked(!x);
  amplitude_->setValue(wave.amplitude);
  wavelength_->setValue(wave.wavelength);
  cycles_->setValue(wave.cycles);
  const SessionParts parts{strings_};
  anchors_[1]->setText(parts.text(x ? "wave.anchorTop" : "wave.anchorLeft"));
  anchors_[2]->setText(parts.text(x ? "wave.anchorBottom" : "wave.anchorRight"));
  anchors_[0]->setChecked(!wave.anchor);
  anchors_[1]->setChecked(wave.anchor == "low");
  anchors_[2]->setChecked(wave.anchor == "high");
}

void SessionControls::buildPath() {
  const SessionParts parts{strings_};
  TweenSessionActions& c = tweens_;
  path_ = parts.group(this);
  smooth_ = parts.toggle(path_, "path.smooth", "path.smoothHint");
  closed_ = parts.toggle(path_, "path.closed", "path.closedHint");
  QObject::connect(smooth_, &QPushButton::clicked, this, [this, &c] {
    if (c.tweenSessions().path) c.setPathSmooth(!c.tweenSessions().path->smooth);
    changed();
  });
  QObject::connect(closed_, &QPushButton::clicked, this, [this, &c] {
    if (c.tweenSessions().path) c.setPathClosed(!c.tweenSessions().path->closed);
    changed();
  });
}

void SessionControls::refreshPath() {
  const auto& session = tweens_.tweenSessions().path;
  if (!session) return;
  smooth_->setChecked(session->smooth);
  closed_->setChecked(session->closed);
}

}  // namespace zek
