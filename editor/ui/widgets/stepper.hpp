#pragma once
// − value unit ＋ : each press reports the value one step down or up, clamped to min..max.
// No text entry, no keyboard stepping, no auto-repeat.
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <limits>

class QLabel;

namespace zek {

struct StepperOptions {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  double step = 1;
  QString unit;
  std::function<QString(double)> format;
  bool small = false;
  QString decrementLabel = "Decrease";
  QString incrementLabel = "Increase";
};

// The value a press reports.
double stepValue(double value, int direction, const StepperOptions& options);

class Stepper : public QWidget {
 public:
  Stepper(double value, StepperOptions options, QWidget* parent = nullptr);

  std::function<void(double)> onChange;

  void setValue(double value);
  double value() const { return value_; }
  QToolButton* minusButton() const { return minus_; }
  QToolButton* plusButton() const { return plus_; }
  QString valueText() const;

 private:
  void press(int direction);

  double value_;
  StepperOptions options_;
  QToolButton* minus_;
  QToolButton* plus_;
  QLabel* value_label_;
  QLabel* unit_label_;
};

}  // namespace zek
