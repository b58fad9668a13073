#pragma once
// Small builders of the session bars' controls: each adds its widget to the parent's row.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "ui/strings/string_table.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek {

struct SessionParts {
  const strings::StringTable& strings;

  QString text(const std::string& key) const { return QString::fromStdString(strings.text(key)); }
  static QHBoxLayout* rowOf(QWidget* parent) { return static_cast<QHBoxLayout*>(parent->layout()); }

  QWidget* group(QWidget* parent) const {
    auto* group = new QWidget(parent);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    if (parent->layout()) rowOf(parent)->addWidget(group);
    return group;
  }
  QLabel* label(QWidget* parent, const std::string& key = "") const {
    auto* label = new QLabel(key.empty() ? QString() : text(key), parent);
    label->setTextFormat(Qt::PlainText);
    rowOf(parent)->addWidget(label);
    return label;
  }
  QPushButton* button(QWidget* parent, const std::string& key, const std::string& hint = "") const {
    auto* button = new QPushButton(text(key), parent);
    button->setObjectName(QString::fromStdString(key));
    if (!hint.empty()) button->setToolTip(text(hint));
    rowOf(parent)->addWidget(button);
    return button;
  }
  QPushButton* toggle(QWidget* parent, const std::string& key, const std::string& hint = "") const {
    QPushButton* toggle = button(parent, key, hint);
    toggle->setCheckable(true);
    return toggle;
  }
  // A labelled stepper of whole numbers.
  Stepper* stepper(QWidget* parent, const std::string& key, int min, int max,
                   const std::string& hint, const std::string& down, const std::string& up) const {
    if (!key.empty()) label(parent, key);
    StepperOptions options;
    options.min = min;
    options.max = max;
    options.small = true;
    options.decrementLabel = text(down);
    options.incrementLabel = text(up);
    auto* stepper = new Stepper(min, options, parent);
    stepper->setToolTip(text(hint));
    rowOf(parent)->addWidget(stepper);
    return stepper;
  }
};

}  // namespace zek
