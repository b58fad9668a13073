/*
 * Builds a framed popover inside a window, keeps it within the window's edges and turns events
 * around it into callbacks. The object filters the events of its header, for dragging, and of the
 * whole application, for presses elsewhere, window changes and Enter; Escape arrives through a
 * separate handler. It never closes itself: the owner sets the callbacks and decides what each one
 * does. Opening and dragging both go through moveInside, so the same margin holds for both.
 */
#include "panels/palette/palette_popover.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/widgets/escape_guard.hpp"

namespace zek {

PalettePopover::PalettePopover(QWidget* window, const QString& title, const QString& subject)
    : QFrame(window) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setProperty("role", "dialog");
  setAccessibleName(title);
  auto* column = new QVBoxLayout(this);
  header_ = new QWidget;
  auto* head = new QVBoxLayout(header_);
  head->setContentsMargins(0, 0, 0, 0);
  auto* titleLabel = new QLabel(title);
  titleLabel->setTextFormat(Qt::PlainText);
  head->addWidget(titleLabel);
  if (!subject.isEmpty()) {
    auto* sub = new QLabel(subject);
    sub->setTextFormat(Qt::PlainText);
    head->addWidget(sub);
  }
  column->addWidget(header_);
  body_ = new QWidget;
  new QVBoxLayout(body_);
  body_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(body_);
  escape_ = std::make_unique<EscapeHandler>([this] {
    if (onEscape) onEscape();
  });
  header_->installEventFilter(this);
  qApp->installEventFilter(this);
}

PalettePopover::~PalettePopover() {
  qApp->removeEventFilter(this);
}

void PalettePopover::moveInside(QPoint topLeft) {
  const QSize area = parentWidget()->size();
  // In a window 400 wide, a popover 200 wide may sit at x from 8 to 192. If it is wider than the
  // window, the inner max keeps the upper bound at 8, as std::clamp needs bounds in order.
  const int x = std::clamp(topLeft.x(), 8, std::max(8, area.width() - width() - 8));
  const int y = std::clamp(topLeft.y(), 8, std::max(8, area.height() - height() - 8));
  move(x, y);
}

void PalettePopover::showBeside(QWidget* anchor) {
  // The size must be settled first, because the next steps use the width to place it left of the
  // anchor.
  adjustSize();
  const QPoint at = anchor->mapTo(parentWidget(), QPoint(0, 0));
  moveInside(QPoint(at.x() - width() - 8, at.y()));
  show();
  raise();
}

bool PalettePopover::eventFilter(QObject* watched, QEvent* event) {
  const bool mouseEvent = event->type() == QEvent::MouseButtonPress ||
                          event->type() == QEvent::MouseMove ||
                          event->type() == QEvent::MouseButtonRelease;
  if (watched == header_ && mouseEvent) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      // Keeps the distance from the corner to the pointer, so the popover does not jump when
      // dragged: pressed at 310,205 with its corner at 300,200, it stores 10,5.
      dragOffset_ = mouse->globalPosition().toPoint() - mapToGlobal(QPoint(0, 0));
      return true;
    }
    if (event->type() == QEvent::MouseMove && dragOffset_) {
      moveInside(parentWidget()->mapFromGlobal(mouse->globalPosition().toPoint() - *dragOffset_));
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) dragOffset_.reset();
  }
  // The visibility test keeps a popover that is hidden and waiting for deletion from reacting. The
  // press is not consumed, so it still reaches its target.
  if (event->type() == QEvent::MouseButtonPress && isVisible()) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (!rect().contains(mapFromGlobal(global)) && onOutside) {
      // Runs a copy, so the function stays alive even if the callback replaces onOutside.
      auto run = onOutside;
      run();
    }
  }
  const bool windowChange =
      (watched == parentWidget() &&
       (event->type() == QEvent::Resize || event->type() == QEvent::WindowDeactivate)) ||
      event->type() == QEvent::ApplicationDeactivate;
  if (windowChange && isVisible()) {
    auto run = onWindowChange ? onWindowChange : onOutside;
    if (run) run();
  }
  if (event->type() == QEvent::KeyPress && isVisible()) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool inText = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !inText && onEnter) {
      onEnter();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace zek
