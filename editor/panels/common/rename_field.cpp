#include "panels/common/rename_field.hpp"

#include <QKeyEvent>

#include "core/util/utf16.hpp"

namespace zek {

RenameField::RenameField(const QString& text, std::function<void(std::optional<std::string>)> done,
                         QWidget* parent)
    : QLineEdit(text, parent), done_(std::move(done)) {}

void RenameField::begin() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        setFocus();
        selectAll();
      },
      Qt::QueuedConnection);
}

void RenameField::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return finish(true);
  if (event->key() == Qt::Key_Escape) return finish(false);
  QLineEdit::keyPressEvent(event);
}

void RenameField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  finish(true);
}

void RenameField::mousePressEvent(QMouseEvent* event) {
  // Presses inside stay inside.
  QLineEdit::mousePressEvent(event);
  event->accept();
}

void RenameField::finish(bool commit) {
  if (finished_) return;
  finished_ = true;
  std::optional<std::string> name;
  if (commit) {
    std::string trimmed = trimSpaces(text().toStdString());
    if (!trimmed.empty()) name = std::move(trimmed);
  }
  QMetaObject::invokeMethod(
      this, [done = done_, name] { done(name); }, Qt::QueuedConnection);
}

}  // namespace zek
