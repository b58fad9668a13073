#pragma once
// Small builders of the session bars' controls: each adds its widget to the parent's row, which
// wraps on a narrow stage. The texts are keyed, so they follow a change of the language.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "shell/stage/flow_layout.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek {

struct SessionParts {
  const strings::StringTable& strings;

  QString text(const std::string& key) const { return QString::fromStdString(strings.text(key)); }
  static QLayout* rowOf(QWidget* parent) { return parent->layout(); }

  QWidget* group(QWidget* parent) const {
    auto* group = new QWidget(parent);
    new FlowLayout(group, 6);
    if (parent->layout()) rowOf(parent)->addWidget(group);
    return group;
  }
  QLabel* label(QWidget* parent, const std::string& key = "") const {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (!key.empty()) setKeyedText(label, key, strings);
    rowOf(parent)->addWidget(label);
    return label;
  }
  QPushButton* button(QWidget* parent, const std::string& key, const std::string& hint = "") const {
    auto* button = new QPushButton(parent);
    setKeyedText(button, key, strings);
    button->setObjectName(QString::fromStdString(key));
    if (!hint.empty()) setKeyedText(button, hint, strings, TextRole::ToolTip);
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
    // A label keeps to its stepper when the row wraps.
    QWidget* pair = parent;
    if (!key.empty()) {
      pair = new QWidget(parent);
      auto* row = new QHBoxLayout(pair);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(6);
      rowOf(parent)->addWidget(pair);
      label(pair, key);
    }
    StepperOptions options;
    options.min = min;
    options.max = max;
    options.small = true;
    auto* stepper = new Stepper(min, options, pair);
    setKeyedText(stepper->minusButton(), down, strings, TextRole::AccessibleName);
    setKeyedText(stepper->plusButton(), up, strings, TextRole::AccessibleName);
    setKeyedText(stepper, hint, strings, TextRole::ToolTip);
    rowOf(pair)->addWidget(stepper);
    return stepper;
  }
};

}  // namespace zek
