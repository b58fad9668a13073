/*
 * Draws each mark from a square of fixed side centred in the given box, with every point measured
 * from that square's edges. The marks do not grow or shrink with the box, so a box smaller than
 * the square is painted past its edges. Functions that change the painter's pen, brush or hints do
 * so between save() and restore(), which leaves the caller's settings intact. No state is shared,
 * so the marks can be drawn in any order.
 */
#include "panels/layers/row_glyphs.hpp"

#include <QPainterPath>

namespace zek::glyphs {

namespace {

// A centred square of `side` px inside the box.
QRectF square(const QRect& box, qreal side) {
  // QRect::center() is a whole pixel, so the half pixel brings back the true middle of an odd box:
  // 21 px at 0 gives 10.5. A 20 px box gives 9.5, half a pixel short of its middle.
  return {box.center().x() - side / 2 + 0.5, box.center().y() - side / 2 + 0.5, side, side};
}

QPen pen(const QColor& color, qreal width = 1.4) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

// fillPath takes the colour directly and touches no painter state, so no save is needed; smoothing
// follows the caller's hint.
void disclosure(QPainter& p, const QRect& box, bool open, const QColor& color) {
  const QRectF r = square(box, 8);
  QPainterPath path;
  if (open) {
    path.moveTo(r.left(), r.top() + 2);
    path.lineTo(r.right(), r.top() + 2);
    path.lineTo(r.center().x(), r.bottom() - 1);
  } else {
    path.moveTo(r.left() + 2, r.top());
    path.lineTo(r.right() - 1, r.center().y());
    path.lineTo(r.left() + 2, r.bottom());
  }
  path.closeSubpath();
  p.fillPath(path, color);
}

void eye(QPainter& p, const QRect& box, bool open, const QColor& color) {
  const QRectF r = square(box, 14);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pen(color));
  p.setBrush(Qt::NoBrush);
  QPainterPath lid;
  lid.moveTo(r.left(), r.center().y());
  // A quadratic curve rises only halfway to its control point: 8 px above the middle gives a lid 4
  // px high.
  lid.quadTo(r.center().x(), r.top() - 1, r.right(), r.center().y());
  lid.quadTo(r.center().x(), r.bottom() + 1, r.left(), r.center().y());
  p.drawPath(lid);
  if (open) {
    p.setBrush(color);
    p.drawEllipse(r.center(), 2.2, 2.2);
  } else {
    p.drawLine(QPointF(r.left() + 1, r.bottom() - 1), QPointF(r.right() - 1, r.top() + 1));
  }
  p.restore();
}

void lock(QPainter& p, const QRect& box, bool locked, const QColor& color) {
  const QRectF r = square(box, 12);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pen(color));
  const QRectF body(r.left() + 1, r.center().y() - 1, r.width() - 2, r.height() / 2 + 1);
  const QRectF shackle(r.left() + 3, r.top(), r.width() - 6, r.height() / 2 + 2);
  if (locked) {
    // Only the body is filled, since drawArc ignores the brush.
    p.setBrush(color);
    // Arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock, so this
    // is the upper half.
    p.drawArc(shackle, 0, 180 * 16);
  } else {
    p.setBrush(Qt::NoBrush);
    // Moved, the shackle spans 6 to 12 from the square's left, so its right leg clears the body's
    // edge at 11.
    p.drawArc(shackle.translated(3, -1), 0, 180 * 16);
  }
  p.drawRoundedRect(body, 1.5, 1.5);
  p.restore();
}

void folder(QPainter& p, const QRect& box, const QColor& color) {
  const QRectF r = square(box, 14);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pen(color));
  p.setBrush(Qt::NoBrush);
  QPainterPath path;
  path.moveTo(r.left(), r.bottom() - 1);
  path.lineTo(r.left(), r.top() + 2);
  path.lineTo(r.left() + 5, r.top() + 2);
  path.lineTo(r.left() + 7, r.top() + 4);
  path.lineTo(r.right(), r.top() + 4);
  path.lineTo(r.right(), r.bottom() - 1);
  path.closeSubpath();
  p.drawPath(path);
  p.restore();
}

void terrain(QPainter& p, const QRect& box, const QColor& color) {
  const QRectF r = square(box, 12);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pen(color, 1.2));
  p.drawRect(r);
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
  p.restore();
}

void warning(QPainter& p, const QRect& box, const QColor& color) {
  const QRectF r = square(box, 13);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.moveTo(r.center().x(), r.top());
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.fillPath(path, color);
  p.setPen(QPen(Qt::white, 1.6));
  // The default square caps add 0.8 px: the stem ends 9.8 below the top and the dot begins at
  // 10.2, so they stay apart.
  p.drawLine(QPointF(r.center().x(), r.top() + 4), QPointF(r.center().x(), r.bottom() - 4));
  p.drawPoint(QPointF(r.center().x(), r.bottom() - 2));
  p.restore();
}

void clipMark(QPainter& p, const QRect& box, const QColor& color) {
  const QRectF r = square(box, 10);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(pen(color));
  p.drawLine(QPointF(r.left() + 2, r.top()), QPointF(r.left() + 2, r.bottom()));
  p.drawLine(QPointF(r.left() + 2, r.bottom()), QPointF(r.right(), r.bottom()));
  p.drawLine(QPointF(r.right() - 3, r.bottom() - 3), QPointF(r.right(), r.bottom()));
  p.restore();
}

void alphaMark(QPainter& p, const QRect& box, const QColor& color) {
  const QRectF r = square(box, 10);
  p.save();
  p.setPen(QPen(color, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r);
  const qreal h = r.width() / 2;
  p.fillRect(QRectF(r.left(), r.top(), h, h), color);
  p.fillRect(QRectF(r.left() + h, r.top() + h, h, h), color);
  p.restore();
}

}  // namespace zek::glyphs
