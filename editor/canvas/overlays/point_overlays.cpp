// The overlays of clicked points: puppet pins and the motion path of a path tween.
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "canvas/overlays/overlay_widget.hpp"
#include "core/tween/tween_motion.hpp"

namespace zek {

// Pins are tested from last to first because paintEvent draws them in order, so where two overlap
// the one on top is taken. Only `dst` can be grabbed; the small dot at `src` is just drawn. The
// distance is measured in screen pixels: at a pixel size of 8 a pin at x 10 lies at 80, so a press
// at 85 in the same row hits and one at 87 misses. Returns -1 when no pin is near.
int PinOverlay::pinAt(Point screen) const {
  for (int i = static_cast<int>(pins_.size()); i-- > 0;) {
    const Point dst = pins_[static_cast<std::size_t>(i)].dst;
    if (std::hypot(screen.x - dst.x * pixelSize(), screen.y - dst.y * pixelSize()) <= 6) return i;
  }
  return -1;
}

void PinOverlay::paintEvent(QPaintEvent*) {
  const OverlayColors colors = overlayColors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (std::size_t i = 0; i < pins_.size(); ++i) {
    const QPointF src = widgetPoint(pins_[i].src), dst = widgetPoint(pins_[i].dst);
    p.setPen(overlayPen(colors.accent, 1, 3, 3));
    p.drawLine(src, dst);
    p.setPen(Qt::NoPen);
    p.setBrush(colors.accent);
    p.drawEllipse(src, 2.5, 2.5);
    paintRoundHandle(p, dst, 6, 2, drag_ == static_cast<int>(i), colors);
  }
}

// A press on a pin starts a drag; a press elsewhere adds a pin and starts none, so the new pin
// moves only after another press. A second press during a drag is ignored.
void PinOverlay::mousePressEvent(QMouseEvent* event) {
  if (!takesPress(event) || drag_) return event->ignore();
  const int pin = pinAt(canvasPoint(event));
  if (pin < 0) {
    sessions().addPin(docPoint(event));
    return handled();
  }
  // Comes before the first movePin, so that the whole drag falls under one checkpoint.
  sessions().startGesture();
  drag_ = pin;
  showCursor("grabbing");
  handled();
}

void PinOverlay::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) {
    showCursor(pinAt(canvasPoint(event)) >= 0 ? "grab" : "");
    return event->ignore();
  }
  // `pins_` is not written here: the edit goes to the session by the index found at the press,
  // which counts on the pins keeping their order during the drag.
  sessions().movePin(*drag_, docPoint(event));
  handled();
}

void PinOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_ || event->button() != Qt::LeftButton) return event->ignore();
  // Nothing is sent on release, since each move has already passed on its position.
  drag_.reset();
  showCursor(pinAt(canvasPoint(event)) >= 0 ? "grab" : "");
  handled();
}

// Leaving ends the drag but undoes nothing: the moves already sent stand. The repaint takes the
// pressed look off the handle.
void PinOverlay::leaveEvent(QEvent*) {
  drag_.reset();
  showCursor({});
  update();
}

// The two offsets are added, not combined as a straight distance, which gives a hit area shaped
// like the diamond that is drawn. Offsets of 3 and 2 make 5 and hit; 4 and 2 make 6 and miss,
// though a circle of radius 5 would take them. The search runs backwards so that the point painted
// last wins.
int PathOverlay::pointAt(Point screen) const {
  for (int i = static_cast<int>(path_.points.size()); i-- > 0;) {
    const Point q = path_.points[static_cast<std::size_t>(i)];
    if (std::abs(screen.x - q.x * pixelSize()) + std::abs(screen.y - q.y * pixelSize()) <= 5)
      return i;
  }
  return -1;
}

void PathOverlay::paintEvent(QPaintEvent*) {
  const OverlayColors colors = overlayColors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& points = path_.points;
  // A single point has no line to sample, so it shows only its diamond.
  if (points.size() >= 2) {
    const SampledPath samples = sampleTweenPath({points, path_.smooth, path_.closed});
    QPolygonF line;
    for (const Point& s : samples.pts) line << widgetPoint(s);
    p.setBrush(Qt::NoBrush);
    p.setPen(overlayPen(colors.accent, 1.5, 4, 4));
    path_.closed ? p.drawPolygon(line) : p.drawPolyline(line);
    p.setPen(Qt::NoPen);
    p.setBrush(colors.accent);
    // Counting starts at 1, so k = 0 gets no dot of its own, and a step count of 0 draws none.
    for (int k = 1; k <= path_.steps; ++k)
      p.drawEllipse(widgetPoint(pathPointAt(
                        samples, pathFrameFraction(k, path_.steps, path_.closed, path_.easing))),
                    2, 2);
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    const QPointF c = widgetPoint(points[i]);
    const QPolygonF diamond{c + QPointF(0, -5), c + QPointF(5, 0), c + QPointF(0, 5),
                            c + QPointF(-5, 0)};
    p.setPen(QPen(colors.accent, 1.5));
    // The first point is filled even at rest, which shows at which end the path starts.
    p.setBrush(i == 0 || drag_ == static_cast<int>(i) ? colors.accent : colors.paper);
    p.drawPolygon(diamond);
  }
}

void PathOverlay::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) return event->accept();  // its context click follows
  if (!takesPress(event) || drag_) return event->ignore();
  const int point = pointAt(canvasPoint(event));
  if (point < 0) {
    // This form of pathPointAt turns a canvas position into a document point; the one in
    // paintEvent finds a point along the sampled path.
    const Point at = pathPointAt(canvasPoint(event), pixelSize());
    sessions().addPathPoint(static_cast<int>(at.x), static_cast<int>(at.y));
    return handled();
  }
  drag_ = point;
  showCursor("grabbing");
  handled();
}

void PathOverlay::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) {
    showCursor(pointAt(canvasPoint(event)) >= 0 ? "grab" : "");
    return event->ignore();
  }
  const Point at = pathPointAt(canvasPoint(event), pixelSize());
  sessions().movePathPoint(*drag_, static_cast<int>(at.x), static_cast<int>(at.y));
  handled();
}

void PathOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_ || event->button() != Qt::LeftButton) return event->ignore();
  drag_.reset();
  handled();
}

void PathOverlay::leaveEvent(QEvent*) {
  drag_.reset();
  showCursor({});
  update();
}

// The click's position is not read, so a right click anywhere on the overlay takes off the end of
// the path, not the point under the pointer.
void PathOverlay::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();  // no menu: the last point goes
  sessions().removeLastPathPoint();
  handled();
}

}  // namespace zek
