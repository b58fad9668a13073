#include "ui/widgets/slider.hpp"

#include <cmath>

#include "core/util/rounding.hpp"
#include "ui/widgets/style_sheet.hpp"

namespace zek {

double sliderFillPercent(double value, double min, double max) {
  return max <= min ? 0 : (value - min) / (max - min) * 100;
}

Slider::Slider(double value, double min, double max, double step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), min_(min), max_(max), step_(step > 0 ? step : 1) {
  setRange(0, max > min ? static_cast<int>(std::floor((max - min) / step_ + 1e-9)) : 0);
  setNumber(value);
  connect(this, &QSlider::valueChanged, this, [this](int) {
    paintFill();
    if (onValueChange) onValueChange(number());
  });
}

void Slider::setNumber(double value) {
  const QSignalBlocker quiet(this);
  setValue(static_cast<int>(roundHalfUp((value - min_) / step_)));
  paintFill();
}

double Slider::number() const {
  return min_ + value() * step_;
}

void Slider::paintFill() {
  const double p = std::clamp(fillPercent() / 100, 0.0, 1.0);
  const QString stop = QString::number(p, 'f', 4);
  const QString after = QString::number(std::min(1.0, p + 0.0001), 'f', 4);
  const QString fill = style::colorText(style::Tone::Ai500);
  const QString track = style::colorText(style::Tone::Gray200);
  setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: %1px; background: "
                               "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:%3 "
                               "%2, stop:%4 %5, stop:1 %5); }")
                    .arg(QString::number(style::kSliderTrack), fill, stop, after, track));
}

}  // namespace zek
