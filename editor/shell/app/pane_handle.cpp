#include "shell/app/pane_handle.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "panels/common/panel_theme.hpp"

namespace zek {

PaneHandle::PaneHandle(Qt::Orientation orientation, QWidget* parent) : QWidget(parent) {
  setObjectName(orientation == Qt::Vertical ? "panelResizeHandle" : "timelineResizeHandle");
  setAccessibleName(objectName());
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (orientation == Qt::Vertical) {
    setFixedWidth(5);
    setCursor(Qt::SizeHorCursor);
  } else {
    setFixedHeight(5);
    setCursor(Qt::SizeVerCursor);
  }
}

void PaneHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const PanelTheme& theme = panelThemeFor(this);
  p.fillRect(rect(), theme.surface);
  const QColor line = dragging_ || hovered_ ? theme.accent : theme.border;
  if (width() < height())
    p.fillRect(QRect(width() / 2, 0, 1, height()), line);
  else
    p.fillRect(QRect(0, height() / 2, width(), 1), line);
}

void PaneHandle::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void PaneHandle::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

void PaneHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  update();
  grabMouse();
  event->accept();
}

void PaneHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  emit dragged(window()->mapFromGlobal(event->globalPosition().toPoint()), window()->size());
}

void PaneHandle::mouseReleaseEvent(QMouseEvent*) {
  if (!dragging_) return;
  dragging_ = false;
  releaseMouse();
  update();
}

void PaneHandle::mouseDoubleClickEvent(QMouseEvent*) {
  emit reset();
}

}  // namespace zek
