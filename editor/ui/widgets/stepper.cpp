/*
 * Lays out a minus button, the value, its unit and a plus button in a row, and reports what each
 * press asks for. The owner holds the value: press works out the next one and hands it to
 * onChange, and the widget goes on showing the old one until setValue is called. setValue also
 * switches off the button that has reached its limit.
 */
#include "ui/widgets/stepper.hpp"

#include <QBoxLayout>
#include <QLabel>
#include <algorithm>

#include "core/util/message_values.hpp"

namespace zek {

double stepValue(double value, int direction, const StepperOptions& o) {
  // A step that would overshoot stops at the limit: 9.5 plus 1 with a max of 10 gives 10.
  return std::clamp(value + direction * o.step, o.min, o.max);
}

Stepper::Stepper(double value, StepperOptions options, QWidget* parent)
    : QWidget(parent), value_(value), options_(std::move(options)) {
  setProperty("class", options_.small ? "stepper sm" : "stepper");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The small one sits in crowded rows (the palette's grid size, two to a row): packed close.
  if (options_.small) row->setSpacing(2);
  minus_ = new QToolButton(this);
  minus_->setText(QString::fromUtf8("\u2212"));
  minus_->setAccessibleName(options_.decrementLabel);
  plus_ = new QToolButton(this);
  plus_->setText(QString::fromUtf8("\uff0b"));
  plus_->setAccessibleName(options_.incrementLabel);
  for (auto* button : {minus_, plus_}) {
    // Focus comes by Tab only, so a click does not take it from the widget being worked in.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoRepeat(false);
  }
  value_label_ = new QLabel(this);
  unit_label_ = new QLabel(options_.unit, this);
  unit_label_->setObjectName("stepperUnit");
  unit_label_->setVisible(!options_.unit.isEmpty());
  row->addWidget(minus_);
  row->addWidget(value_label_);
  row->addWidget(unit_label_);
  row->addWidget(plus_);
  connect(minus_, &QToolButton::clicked, this, [this] { press(-1); });
  connect(plus_, &QToolButton::clicked, this, [this] { press(1); });
  // Needs both buttons and the value label, so it comes last.
  setValue(value);
}

QString Stepper::valueText() const {
  if (options_.format) return options_.format(value_);
  return QString::fromStdString(valueAsText(nlohmann::json(value_)));
}

// Shows the value as given, without clamping. value_ is stored first because valueText reads it.
// With the default infinite limits both buttons stay on for finite values.
void Stepper::setValue(double value) {
  value_ = value;
  value_label_->setText(valueText());
  minus_->setEnabled(!(value_ <= options_.min));
  plus_->setEnabled(!(value_ >= options_.max));
}

void Stepper::press(int direction) {
  if (onChange) onChange(stepValue(value_, direction, options_));
}

}  // namespace zek
