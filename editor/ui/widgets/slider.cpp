/*
 * Maps a range of doubles onto the whole-number positions of a QSlider and draws the track through
 * a style sheet of its own. Position 0 stands for min and each position adds one step, so number()
 * is worked out from the position and not stored. A drag or key press changes the position, and
 * valueChanged then repaints the fill and reports through onValueChange. setNumber takes the quiet
 * way round: it blocks that signal and repaints by itself. The changes that can alter the look all
 * end in paintFill.
 */
#include "ui/widgets/slider.hpp"

#include <QEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"
#include "ui/widgets/style_sheet.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {

double sliderFillPercent(double value, double min, double max) {
  return max <= min ? 0 : (value - min) / (max - min) * 100;
}

// The smaller of 50 and the value's percent starts the span and the larger ends it: 30 gives 30 to
// 50, 75 gives 50 to 75.
FillSpan sliderCentreFill(double value, double min, double max) {
  const double p = sliderFillPercent(value, min, max);
  return {std::min(50.0, p), std::max(50.0, p)};
}

Slider::Slider(double value, double min, double max, double step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), min_(min), max_(max), step_(step > 0 ? step : 1) {
  // The last position is the number of whole steps that fit, so 0 to 10 by 3 ends at position 3,
  // value 9. The 1e-9 makes up for division that lands just short: 0.3 / 0.1 comes out slightly
  // below 3 and would lose its last step. An empty or reversed range leaves position 0 alone.
  setRange(0, max > min ? static_cast<int>(std::floor((max - min) / step_ + 1e-9)) : 0);
  setNumber(value);
  connect(this, &QSlider::valueChanged, this, [this](int) {
    paintFill();
    if (onValueChange) onValueChange(number());
  });
}

void Slider::setNumber(double value) {
  // The blocker keeps valueChanged from firing, so a value set by the owner is not reported back
  // to it; the fill must then be repainted by hand. setValue holds the position within the range.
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

void Slider::setTrackBackground(const QString& background) {
  trackBackground_ = background;
  paintFill();
}

int Slider::valueAt(int x) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  // The handle's centre travels the groove's width less one handle. With a groove of 114 at x 0, a
  // handle of 14 and no grip, the span is 100 and x = 57 gives 50, the middle. At least 1 is kept
  // so that the clamp below has valid bounds.
  const int span = std::max(1, groove.width() - handle.width());
  const int at = x - grip_ - groove.x() - handle.width() / 2;
  return QStyle::sliderValueFromPosition(minimum(), maximum(), std::clamp(at, 0, span), span,
                                         option.upsideDown);
}

void Slider::mousePressEvent(QMouseEvent* event) {
  // Other buttons, a disabled slider and a range with a single position are left to QSlider, and
  // no drag of ours begins.
  if (event->button() != Qt::LeftButton || !isEnabled() || maximum() <= minimum())
    return QSlider::mousePressEvent(event);
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const int x = static_cast<int>(event->position().x());
  // Taken by the handle: it keeps its place under the pointer. Elsewhere on the track its
  // centre comes to the pointer.
  grip_ = handle.contains(event->position().toPoint()) ? x - handle.center().x() : 0;
  dragging_ = true;
  setSliderDown(true);
  // valueAt subtracts the grip, so the grip has to be set before this.
  setValue(valueAt(x));
  event->accept();
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QSlider::mouseMoveEvent(event);
  setValue(valueAt(static_cast<int>(event->position().x())));
  event->accept();
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go of another button during a drag does not end it.
  if (!dragging_ || event->button() != Qt::LeftButton) return QSlider::mouseReleaseEvent(event);
  setValue(valueAt(static_cast<int>(event->position().x())));
  dragging_ = false;
  setSliderDown(false);
  event->accept();
}

void Slider::changeEvent(QEvent* event) {
  QSlider::changeEvent(event);
  // A move to another parent can mean another window and so another theme, which paintFill looks
  // up afresh.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::ParentChange ||
      event->type() == QEvent::PaletteChange)
    paintFill();
}

void Slider::paintFill() {
  // The track: the theme's border tone, the fill colour from `from` to `to`, the track again
  // (hard stops). The handle: a disc in the window's paper, ringed with the accent.
  const PanelTheme& theme = panelThemeFor(this);
  // Width leaves out the 2 px border on both sides: 14 - 4 = 10, drawn as 14. The margin of -(14 -
  // 4) / 2 = -5 lets the disc stand out above and below the 4 px groove.
  const QString handle =
      QStringLiteral(
          "QSlider::handle:horizontal { width: %1px; margin: -%2px 0; border-radius: %3px; "
          "background: %4; border: 2px solid %5; }")
          .arg(QString::number(style::kSliderHandle - 4),
               QString::number((style::kSliderHandle - style::kSliderTrack) / 2),
               QString::number(style::kSliderHandle / 2), theme.paper.name(),
               style::colorText(style::Tone::Ai500));
  const QString groove = QStringLiteral(
      "QSlider::groove:horizontal { height: %1px; border-radius: %2px; background: %3; }");
  const QString grooveHeight = QString::number(style::kSliderTrack),
                grooveRadius = QString::number(style::kSliderTrack / 2);
  // The caller's background wins over both kinds of fill. Its sheet does not depend on the value,
  // so dragging sets no new one.
  if (!trackBackground_.isEmpty()) {
    const QString sheet = groove.arg(grooveHeight, grooveRadius, trackBackground_) + handle;
    if (sheet != styleSheet()) setStyleSheet(sheet);
    return;
  }
  const FillSpan span = fillSpan();
  const auto stop = [](double percent) {
    return QString::number(std::clamp(percent / 100, 0.0, 1.0), 'f', 4);
  };
  const QString fill = style::colorText(style::Tone::Ai500);
  const QString track = theme.border.name();
  const QString from = stop(span.from), to = stop(span.to);
  // 0.01 percent is 0.0001 of the track, the smallest difference four decimals can show, so each
  // colour change is a hard edge. Filled from the left at 30 percent, the stops are fill at 0 and
  // 0.3000, track at 0.3001 and 1.
  const QString afterFrom = stop(span.from + 0.01), afterTo = stop(std::min(100.0, span.to + 0.01));
  const QString stops =
      span.from > 0
          ? QStringLiteral("stop:0 %1, stop:%2 %1, stop:%3 %4, stop:%5 %4, stop:%6 %1, stop:1 %1")
                .arg(track, from, afterFrom, fill, to, afterTo)
          : QStringLiteral("stop:0 %1, stop:%2 %1, stop:%3 %4, stop:1 %4")
                .arg(fill, to, afterTo, track);
  const QString sheet =
      groove.arg(grooveHeight, grooveRadius,
                 QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, %1)").arg(stops)) +
      handle;
  // A new sheet restyles the slider, which comes back here: set only when it differs.
  if (sheet != styleSheet()) setStyleSheet(sheet);
}

}  // namespace zek
