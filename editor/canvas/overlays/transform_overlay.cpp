// The free-transform frame: corners, sides, the body, the pivot and the rotate areas.
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "canvas/overlays/overlay_widget.hpp"

namespace zek {

namespace {

// Resize cursors are chosen by the direction from the frame's centre to the grabbed spot, not by
// the index, so they stay right when the frame is turned or flipped. Side k runs from corner k to
// corner k + 1, wrapping round: side 3 joins corners 3 and 0, and its midpoint gives the
// direction.
std::string_view hoverCursor(const FrameState& f, const FrameHit& hit) {
  const Point centre = quadCentroid(f.corners);
  switch (hit.part) {
    case FramePart::Pivot:
      return "crosshair";
    case FramePart::Corner:
      return resizeCursorFor(centre, f.corners[static_cast<std::size_t>(hit.index)]);
    case FramePart::Side: {
      const Point a = f.corners[static_cast<std::size_t>(hit.index)];
      const Point b = f.corners[static_cast<std::size_t>((hit.index + 1) % 4)];
      return resizeCursorFor(centre, {(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
    case FramePart::Body:
      return "move";
    case FramePart::Rotate:
      return "rotate";
    case FramePart::None:
      return {};
  }
  return {};
}

}  // namespace

// Without a frame there is nothing to drag, so the drag ends with it. A frame that replaces
// another keeps the drag going, which matters because each move changes the corners.
void TransformOverlay::setFrame(std::optional<FrameState> frame) {
  frame_ = std::move(frame);
  if (!frame_) drag_.reset();
  update();
}

void TransformOverlay::paintEvent(QPaintEvent*) {
  if (!frame_) return;
  const OverlayColors colors = overlayColors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF polygon;
  for (const Point& c : frame_->corners) polygon << widgetPoint(c);
  QColor fill = colors.accent;
  fill.setAlphaF(0.1);
  p.setBrush(fill);
  p.setPen(overlayPen(colors.accent, 1.5, 4, 4));
  p.drawPolygon(polygon);
  if (frame_->active) {
    const QPointF c = widgetPoint(frame_->pivot);
    p.setPen(QPen(colors.accent, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(c - QPointF(7, 0), c + QPointF(7, 0));
    p.drawLine(c - QPointF(0, 7), c + QPointF(0, 7));
    p.drawEllipse(c, 3.5, 3.5);
  }
  // Without handles the outline, and the pivot of an active frame, are still shown.
  if (!frame_->handles) return;
  const auto pressed = [&](FramePart part, int k) {
    return drag_ && drag_->hit.part == part && drag_->hit.index == k;
  };
  for (int k = 0; k < 4; ++k) {
    const QPointF m = (polygon[k] + polygon[(k + 1) % 4]) / 2;
    paintSquareHandle(p, QRectF(m - QPointF(4.5, 4.5), QSizeF(9, 9)), pressed(FramePart::Side, k),
                      colors);
  }
  // Corners are painted after the sides, so they stay on top when a small frame makes the handles
  // overlap.
  for (int k = 0; k < 4; ++k)
    paintRoundHandle(p, polygon[k], 6, 2, pressed(FramePart::Corner, k), colors);
}

void TransformOverlay::hover(Point screen) {
  if (!frame_) return showCursor({});
  showCursor(hoverCursor(*frame_, hitTransformFrame(*frame_, screen, pixelSize())));
}

// A press that misses every part commits an active frame, while a dormant one lets the press
// through. On a part, the session is prepared first and `drag_` is set last, so a press that could
// not start a transform leaves no drag behind.
void TransformOverlay::mousePressEvent(QMouseEvent* event) {
  if (!frame_ || !takesPress(event) || drag_) return event->ignore();
  const Point screen = canvasPoint(event);
  const FrameHit hit = hitTransformFrame(*frame_, screen, pixelSize());
  if (hit.part == FramePart::None) {
    if (!frame_->active) return event->ignore();  // the move tool takes it
    sessions().commitTransform();
    return handled();
  }
  const Point p = docPoint(event);
  // Taken before the session calls below, so the drag is measured from the frame as it was
  // pressed, even if those calls change it.
  Drag drag{hit, frame_->corners, frame_->pivot, p};
  if (hit.part == FramePart::Corner || hit.part == FramePart::Side ||
      hit.part == FramePart::Rotate) {
    // A dormant frame must become a transform before its corners, sides or rotation can change. If
    // none starts, the press is used up without a drag. An active frame only needs a new gesture.
    if (!frame_->active) {
      if (!sessions().activateMoveFrame()) return handled();
    } else {
      sessions().startGesture();
    }
    // The angle from the pivot to the press is the zero of the turn; without it the frame would
    // jump to the pointer's angle on the first move.
    if (hit.part == FramePart::Rotate) drag.startAngle = angleDegrees(drag.pivot, p);
  } else if (hit.part == FramePart::Body) {
    // Moving the body starts a gesture without activating the frame, so a dormant frame can be
    // moved as it is. A pivot drag starts no gesture.
    sessions().startGesture();
  }
  drag_ = drag;
  // While dragging the whole overlay shows the gesture's cursor.
  showCursor(hit.part == FramePart::Pivot ? "crosshair" : hoverCursor(*frame_, hit));
  handled();
}

void TransformOverlay::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_ || !frame_) {
    hover(canvasPoint(event));
    return event->ignore();  // the canvas still follows the pointer
  }
  const Point p = docPoint(event);
  const HandleModifiers mods = modifiers(event);
  const Drag& d = *drag_;
  switch (d.hit.part) {
    case FramePart::Corner:
      // Corners and sides start from the corners saved at the press but use the frame's current
      // pivot, which these drags do not send.
      sessions().setCorners(dragCorner(d.corners, d.hit.index, p, mods, frame_->pivot));
      break;
    case FramePart::Side:
      sessions().setCorners(dragEdge(d.corners, d.hit.index, p, mods, frame_->pivot));
      break;
    case FramePart::Pivot:
      sessions().setPivot(snapPivot(p));
      break;
    case FramePart::Body: {
      // Both the corners and the pivot come from their values at the press. With a press at x 10
      // and moves to 14 and then 15, the shifts are 4 and 5 from the start; adding them to the
      // current frame would give 9.
      const MovedFrame moved = moveFrameBody(d.corners, d.pivot, d.start, p, mods.shift);
      sessions().setCorners(moved.corners);
      sessions().setPivot(moved.pivot);
      break;
    }
    case FramePart::Rotate:
      sessions().setCorners(rotateFrame(d.corners, d.pivot, d.startAngle, p, mods.shift));
      break;
    case FramePart::None:
      break;
  }
  handled();
}

void TransformOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_ || event->button() != Qt::LeftButton) return event->ignore();
  drag_.reset();
  // The pointer may now be over another part than the one pressed, so the cursor is found anew.
  // The transform stays open: a release does not commit it.
  hover(canvasPoint(event));
  handled();
}

void TransformOverlay::leaveEvent(QEvent*) {
  drag_.reset();
  showCursor({});
  update();
}

}  // namespace zek
