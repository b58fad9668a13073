#pragma once
// A horizontal range slider over min..max in steps, its track filled up to the value, with a
// round handle. A press anywhere on the track puts the handle under the pointer and drags it
// from there, as a range input does.
#include <QSlider>
#include <functional>

namespace zek {

// (value − min) ÷ (max − min) × 100, or 0 when max ≤ min.
double sliderFillPercent(double value, double min, double max);
// The stretch of a centre-filled track, as percents: from the middle (50) to the value's
// place, whichever side it lies on.
struct FillSpan {
  double from = 0, to = 0;
  friend bool operator==(const FillSpan&, const FillSpan&) = default;
};
FillSpan sliderCentreFill(double value, double min, double max);

class Slider : public QSlider {
 public:
  Slider(double value, double min = 0, double max = 100, double step = 1,
         QWidget* parent = nullptr);

  std::function<void(double)> onValueChange;

  void setNumber(double value);
  double number() const;
  double fillPercent() const { return sliderFillPercent(number(), min_, max_); }
  // Fills the track from its centre to the value (for shifts around 0) instead of from the
  // left end.
  void setFillFromCentre(bool on);
  FillSpan fillSpan() const;
  // A background of the caller's for the track (a gradient of the colours the value runs
  // through) in place of the fill; empty returns to the fill.
  void setTrackBackground(const QString& background);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The track takes the theme of the window the slider is in, also when that changes.
  void changeEvent(QEvent* event) override;

 private:
  void paintFill();
  // The value whose handle centre stands at x, less the grip.
  int valueAt(int x) const;

  double min_, max_, step_;
  bool fromCentre_ = false;
  QString trackBackground_;
  bool dragging_ = false;
  int grip_ = 0;  // how far from the handle's centre it was taken
};

}  // namespace zek
