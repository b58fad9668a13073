#include "ui/widgets/slider.hpp"

#include <QEvent>
#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"
#include "ui/widgets/style_sheet.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {

double sliderFillPercent(double value, double min, double max) {
  return max <= min ? 0 : (value - min) / (max - min) * 100;
}

FillSpan sliderCentreFill(double value, double min, double max) {
  const double p = sliderFillPercent(value, min, max);
  return {std::min(50.0, p), std::max(50.0, p)};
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

void Slider::setFillFromCentre(bool on) {
  fromCentre_ = on;
  paintFill();
}

FillSpan Slider::fillSpan() const {
  return fromCentre_ ? sliderCentreFill(number(), min_, max_) : FillSpan{0, fillPercent()};
}

void Slider::changeEvent(QEvent* event) {
  QSlider::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange ||
      event->type() == QEvent::PaletteChange)
    paintFill();
}

void Slider::paintFill() {
  // The track: the theme's border tone, the fill colour from `from` to `to`, the track again
  // (hard stops).
  const FillSpan span = fillSpan();
  const auto stop = [](double percent) {
    return QString::number(std::clamp(percent / 100, 0.0, 1.0), 'f', 4);
  };
  const QString fill = style::colorText(style::Tone::Ai500);
  const QString track = panelThemeFor(this).border.name();
  const QString from = stop(span.from), to = stop(span.to);
  const QString afterFrom = stop(span.from + 0.01), afterTo = stop(std::min(100.0, span.to + 0.01));
  const QString stops =
      span.from > 0 ? QStringLiteral("stop:0 %1, stop:%2 %1, stop:%3 %4, stop:%5 %4, stop:%6 %1, stop:1 %1")
                          .arg(track, from, afterFrom, fill, to, afterTo)
                    : QStringLiteral("stop:0 %1, stop:%2 %1, stop:%3 %4, stop:1 %4").arg(fill, to, afterTo, track);
  const QString sheet = QStringLiteral("QSlider::groove:horizontal { height: %1px; background: "
                                       "qlineargradient(x1:0, y1:0, x2:1, y2:0, %2); }")
                            .arg(QString::number(style::kSliderTrack), stops);
  // A new sheet restyles the slider, which comes back here: set only when it differs.
  if (sheet != styleSheet()) setStyleSheet(sheet);
}

}  // namespace zek
