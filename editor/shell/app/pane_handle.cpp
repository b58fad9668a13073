#include "shell/app/pane_handle.hpp"

#include <QMouseEvent>

namespace zek {

PaneHandle::PaneHandle(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
  setObjectName(orientation == Qt::Vertical ? "panelResizeHandle" : "timelineResizeHandle");
  setAccessibleName(objectName());
  if (orientation == Qt::Vertical) {
    setFixedWidth(5);
    setCursor(Qt::SizeHorCursor);
  } else {
    setFixedHeight(5);
    setCursor(Qt::SizeVerCursor);
  }
}

void PaneHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  grabMouse();
  event->accept();
}

void PaneHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !onDrag) return;
  onDrag(window()->mapFromGlobal(event->globalPosition().toPoint()), window()->size());
}

void PaneHandle::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  releaseMouse();
}

void PaneHandle::mouseDoubleClickEvent(QMouseEvent*) {
  if (onReset) onReset();
}

}  // namespace zek
