#include "panels/props/numeric_field.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "panels/numeric/numeric_expression.hpp"

namespace zek {

NumericField::NumericField(NumericFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  label_ = new QLabel(options_.label, this);
  label_->setCursor(Qt::SizeHorCursor);
  label_->installEventFilter(this);
  field_ = new QLineEdit(this);
  field_->setAccessibleName(options_.ariaLabel);
  field_->setFixedWidth(56);
  field_->installEventFilter(this);
  valueLabel_ = new QLabel(this);
  valueLabel_->setAccessibleName(options_.ariaLabel);
  valueLabel_->hide();
  unit_ = new QLabel(options_.unit, this);
  unit_->setVisible(!options_.unit.isEmpty());
  row->addWidget(label_);
  row->addWidget(field_);
  row->addWidget(valueLabel_);
  row->addWidget(unit_);
  row->addStretch(1);
  setTitle(options_.title);
  QObject::connect(field_, &QLineEdit::textEdited, this, [this] { editing_ = true; });
  showValue();
}

void NumericField::setTitle(const QString& title) {
  options_.title = title;
  setToolTip(title);
}

QString NumericField::shownText() const {
  return QString::fromStdString(formatNumeric(value_, options_.precision, approx_));
}

void NumericField::setValue(double value) {
  value_ = value;
  if (!editing_) showValue();
}

void NumericField::setApprox(bool approx) {
  approx_ = approx;
  if (!editing_) showValue();
}

void NumericField::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (readOnly) {
    editing_ = false;
    scrub_.reset();
  }
  field_->setVisible(!readOnly);
  valueLabel_->setVisible(readOnly);
  label_->setCursor(readOnly ? Qt::ArrowCursor : Qt::SizeHorCursor);
  showValue();
}

void NumericField::showValue() {
  valueLabel_->setText(shownText());
  // An unfocused field shows the value as the panel does (with "~" when approximate); a
  // focused one the plain value to edit.
  field_->setText(field_->hasFocus()
                      ? QString::fromStdString(formatNumeric(value_, options_.precision))
                      : shownText());
}

void NumericField::commitText() {
  const auto next =
      numericCommit(field_->text().toStdString(), value_, options_.precision, {percentBase_});
  editing_ = false;
  showValue();
  if (next && onCommit) onCommit(*next, false);
}

bool NumericField::handleKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      handled_ = true;
      commitText();
      field_->clearFocus();
      return true;
    case Qt::Key_Escape:
      handled_ = true;
      editing_ = false;
      field_->clearFocus();
      showValue();
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int direction = key->key() == Qt::Key_Up ? 1 : -1;
      const double next = arrowStepValue(value_, direction, options_.step,
                                         key->modifiers() & Qt::ShiftModifier, options_.precision);
      editing_ = false;
      if (onCommit) onCommit(next, false);
      return true;
    }
    default:
      return false;
  }
}

bool NumericField::handleLabelMouse(QEvent* event) {
  if (readOnly_) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const int x = static_cast<int>(mouse->globalPosition().x());
  if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
    scrub_ = std::make_pair(x, value_);
    if (onScrubStart) onScrubStart();
    return true;
  }
  if (event->type() == QEvent::MouseMove && scrub_) {
    const double next = scrubValue(scrub_->second, x - scrub_->first, options_.step,
                                   mouse->modifiers() & Qt::ShiftModifier, options_.precision);
    if (next != roundNumeric(value_, options_.precision) && onCommit) onCommit(next, true);
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && scrub_) {
    scrub_.reset();
    return true;
  }
  return false;
}

bool NumericField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label_) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
        event->type() == QEvent::MouseButtonRelease)
      return handleLabelMouse(event);
    if (event->type() == QEvent::UngrabMouse) scrub_.reset();
    return false;
  }
  if (watched != field_) return false;
  if (event->type() == QEvent::KeyPress) return handleKey(static_cast<QKeyEvent*>(event));
  if (event->type() == QEvent::FocusIn) {
    handled_ = false;
    editing_ = false;
    field_->setText(QString::fromStdString(formatNumeric(value_, options_.precision)));
    // Select after the focus event, which would otherwise place the cursor.
    QTimer::singleShot(0, field_, [f = field_] { f->selectAll(); });
  } else if (event->type() == QEvent::FocusOut) {
    if (!handled_ && editing_) commitText();
    handled_ = false;
    editing_ = false;
    showValue();
  }
  return false;
}

}  // namespace zek
