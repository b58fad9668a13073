/*
 * Maps between the view, the canvas and the document for the overlays, and passes their results to
 * the view. place() sets the origin and zoom that all the point conversions share, so it has to
 * run before events or painting can be mapped correctly. The widget starts hidden, and tracks the
 * mouse so that hovering works without a button.
 */
#include "canvas/overlays/overlay_widget.hpp"

#include <QMouseEvent>

#include "canvas/view/canvas_view.hpp"

namespace zek {

OverlayWidget::OverlayWidget(CanvasView& view) : QWidget(&view), view_(view) {
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

void OverlayWidget::place(QPoint origin, int pixelSize) {
  if (geometry() != view_.rect()) setGeometry(view_.rect());
  if (QPointF(origin) == origin_ && pixelSize == d_) return;
  origin_ = origin;
  // Kept at 1 or more because docPoint divides by it.
  d_ = std::max(1, pixelSize);
  update();
}

Point OverlayWidget::canvasPoint(const QMouseEvent* event) const {
  const QPointF p = event->position() - origin_;
  return {p.x(), p.y()};
}

// Fractions are kept: at zoom 4, canvas point (10, 6) is document point (2.5, 1.5).
Point OverlayWidget::docPoint(const QMouseEvent* event) const {
  const Point p = canvasPoint(event);
  return {p.x / d_, p.y / d_};
}

QPointF OverlayWidget::widgetPoint(Point doc) const {
  return origin_ + QPointF(doc.x * d_, doc.y * d_);
}

bool OverlayWidget::takesPress(const QMouseEvent* event) const {
  return event->button() == Qt::LeftButton && view_.navigationMode().empty();
}

HandleModifiers OverlayWidget::modifiers(const QMouseEvent* event) {
  const auto m = event->modifiers();
  return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::AltModifier),
          m.testFlag(Qt::ControlModifier) || m.testFlag(Qt::MetaModifier)};
}

void OverlayWidget::showCursor(std::string_view name) {
  if (name == cursorName_) return;
  // Stores a copy, as the view passed in may not outlive the call.
  cursorName_ = std::string(name);
  if (name.empty())
    unsetCursor();
  else
    setCursor(overlayCursor(name));
}

SessionEdits& OverlayWidget::sessions() const {
  return view_.sessionEdits();
}

CanvasWindow& OverlayWidget::canvasWindow() const {
  return view_.canvasWindow();
}

void OverlayWidget::handled() {
  view_.handled();
  update();
}

}  // namespace zek
