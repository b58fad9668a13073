#include "shell/dialogs/dialog_parts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/modal.hpp"

namespace zek {

QString qtext(const std::string& text) {
  return QString::fromStdString(text);
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

QWidget* labelledRow(const QString& label, const std::vector<QWidget*>& widgets) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!label.isEmpty()) layout->addWidget(plainLabel(label));
  for (QWidget* widget : widgets) layout->addWidget(widget);
  layout->addStretch(1);
  return row;
}

QLineEdit* numberField(const QString& text, std::function<std::string(const std::string&)> filter) {
  auto* field = new QLineEdit(text);
  // Wide enough for four digits in a crowded row, never squeezed away.
  field->setMinimumWidth(52);
  field->setMaximumWidth(72);
  if (filter) {
    QObject::connect(field, &QLineEdit::textEdited, field, [field, filter](const QString& typed) {
      const QString kept = qtext(filter(typed.toStdString()));
      if (kept != typed) field->setText(kept);
    });
  }
  return field;
}

ChoiceRow::ChoiceRow(std::vector<ChoiceOption> options, const std::string& current, int perLine,
                     QWidget* parent)
    : QWidget(parent), value_(current) {
  // Each line of its own, so that a long label and a short one share a line.
  auto* lines = new QVBoxLayout(this);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(4);
  const int each = perLine > 0 ? perLine : std::max<int>(1, static_cast<int>(options.size()));
  QHBoxLayout* line = nullptr;
  for (auto& option : options) {
    auto* button = new Button(option.label, {ButtonVariant::Secondary, ButtonSize::Sm});
    button->setCheckable(true);
    button->setChecked(option.value == current);
    if (!option.tooltip.isEmpty()) button->setToolTip(option.tooltip);
    QObject::connect(button, &QPushButton::clicked, this, [this, value = option.value] {
      setValue(value);
      emit changed(value);
    });
    if (buttons_.size() % each == 0) {
      if (line) line->addStretch(1);
      line = new QHBoxLayout;
      line->setSpacing(4);
      lines->addLayout(line);
    }
    line->addWidget(button);
    buttons_.emplace_back(option.value, button);
  }
  if (line) line->addStretch(1);
}

void ChoiceRow::setValue(const std::string& value) {
  value_ = value;
  for (auto& [id, button] : buttons_) button->setChecked(id == value);
}

Button* ChoiceRow::button(const std::string& value) const {
  for (const auto& [id, button] : buttons_)
    if (id == value) return button;
  return nullptr;
}

FooterButtons addFooterButtons(Modal& modal, const QString& cancel, const QString& confirm,
                               ButtonVariant confirmVariant) {
  FooterButtons buttons;
  buttons.cancel = new Button(cancel, {ButtonVariant::Secondary, ButtonSize::Sm});
  buttons.confirm = new Button(confirm, {confirmVariant, ButtonSize::Sm});
  modal.addFooterWidget(buttons.cancel);
  modal.addFooterWidget(buttons.confirm);
  return buttons;
}

std::string labelTexts(const QWidget* widget) {
  std::string out;
  for (const QLabel* label : widget->findChildren<QLabel*>())
    if (label->isVisibleTo(widget)) out += label->text().toStdString() + "\n";
  return out;
}

}  // namespace zek
