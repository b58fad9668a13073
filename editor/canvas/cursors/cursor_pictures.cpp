/*
 * Turns a CanvasCursor into a Qt cursor, either a platform shape or a 24 × 24 picture painted
 * here. Drawn shapes are paths stroked twice, a wide white pass and then a narrow dark one, so
 * that they stand out on light and dark pixels alike. canvasQtCursor and cursorPicture both go
 * through drawnCursor, which keeps a path together with its hot spot. The eraser dot is the
 * exception: it is painted directly and its hot spot is given separately.
 */
#include "canvas/cursors/cursor_pictures.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zek {

namespace {

// The white edge shows on each side for half the difference of the widths: (3.5 - 1.5) / 2 = 1 px
// by default.
struct Drawn {
  QPainterPath path;
  double outline = 3.5, line = 1.5;
  QPoint hotSpot;
  bool roundJoins = false;
};

// The arms cross at (9, 9), which the selection cursors repeat as their hot spot; the lower right
// stays free for the mark of the mode.
QPainterPath crosshair() {
  QPainterPath p;
  p.moveTo(9, 2), p.lineTo(9, 16);
  p.moveTo(2, 9), p.lineTo(16, 9);
  return p;
}

// The handle starts on the rim: (16.7, 16.7) is about 8 px from the centre (11, 11), the radius of
// the lens.
QPainterPath magnifier(bool plus) {
  QPainterPath p;
  p.addEllipse(QPointF(11, 11), 8, 8);
  p.moveTo(16.7, 16.7), p.lineTo(22, 22);
  p.moveTo(8, 11), p.lineTo(14, 11);
  if (plus) p.moveTo(11, 8), p.lineTo(11, 14);
  return p;
}

// The tip is at (2, 22), and drawnCursor gives the same point as hot spot, so the two must move
// together.
QPainterPath pipette() {
  QPainterPath p;
  p.moveTo(2, 22), p.lineTo(4, 16), p.lineTo(14, 6), p.lineTo(18, 10), p.lineTo(8, 20),
      p.closeSubpath();
  p.moveTo(13, 5), p.lineTo(19, 11);
  p.moveTo(16, 8), p.lineTo(19, 5), p.lineTo(21, 5), p.lineTo(21, 3), p.lineTo(19, 3),
      p.lineTo(16, 6);
  return p;
}

QPainterPath cellPlus() {
  QPainterPath p;
  p.moveTo(12, 4), p.lineTo(12, 20);
  p.moveTo(4, 12), p.lineTo(20, 12);
  return p;
}

std::optional<Drawn> drawnCursor(CanvasCursor cursor) {
  switch (cursor) {
    case CanvasCursor::SelectAdd: {
      QPainterPath p = crosshair();
      p.moveTo(17.5, 14), p.lineTo(17.5, 21);
      p.moveTo(14, 17.5), p.lineTo(21, 17.5);
      return Drawn{p, 3.5, 1.5, {9, 9}};
    }
    case CanvasCursor::SelectSubtract: {
      QPainterPath p = crosshair();
      p.moveTo(14, 17.5), p.lineTo(21, 17.5);
      return Drawn{p, 3.5, 1.5, {9, 9}};
    }
    case CanvasCursor::SelectIntersect: {
      QPainterPath p = crosshair();
      p.moveTo(14.5, 14.5), p.lineTo(20.5, 20.5);
      p.moveTo(20.5, 14.5), p.lineTo(14.5, 20.5);
      return Drawn{p, 3.5, 1.5, {9, 9}};
    }
    case CanvasCursor::Eyedropper:
      return Drawn{pipette(), 3.5, 2, {2, 22}, true};
    case CanvasCursor::ZoomIn:
      return Drawn{magnifier(true), 3.5, 2, {11, 11}};
    case CanvasCursor::ZoomOut:
      return Drawn{magnifier(false), 3.5, 2, {11, 11}};
    case CanvasCursor::Cell:
      return Drawn{cellPlus(), 5, 2.5, {12, 12}};
    // The platform shapes and EraserDot end here, so an empty result does not by itself mean a
    // platform shape.
    default:
      return std::nullopt;
  }
}

}  // namespace

QImage cursorPicture(CanvasCursor cursor) {
  QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (cursor == CanvasCursor::EraserDot) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#FFFFFF"));
    painter.drawEllipse(QPointF(12, 12), 2, 2);
    painter.setBrush(QColor("#14141A"));
    painter.drawEllipse(QPointF(12, 12), 1.25, 1.25);
    return image;
  }
  const auto drawn = drawnCursor(cursor);
  if (!drawn) return QImage();
  // Round joins keep the sharp corners of the pipette from growing mitre spikes past the tip.
  const Qt::PenJoinStyle join = drawn->roundJoins ? Qt::RoundJoin : Qt::MiterJoin;
  painter.strokePath(drawn->path,
                     QPen(QColor("#FFFFFF"), drawn->outline, Qt::SolidLine, Qt::RoundCap, join));
  // Must come second: the wider white stroke would cover it.
  painter.strokePath(drawn->path,
                     QPen(QColor("#14141A"), drawn->line, Qt::SolidLine, Qt::RoundCap, join));
  return image;
}

QCursor canvasQtCursor(CanvasCursor cursor) {
  switch (cursor) {
    case CanvasCursor::Default:
      return Qt::ArrowCursor;
    case CanvasCursor::Crosshair:
      return Qt::CrossCursor;
    case CanvasCursor::Move:
      return Qt::SizeAllCursor;
    case CanvasCursor::Copy:
      return Qt::DragCopyCursor;
    case CanvasCursor::Grab:
      return Qt::OpenHandCursor;
    case CanvasCursor::Grabbing:
      return Qt::ClosedHandCursor;
    case CanvasCursor::ResizeNwse:
      return Qt::SizeFDiagCursor;
    case CanvasCursor::ResizeNesw:
      return Qt::SizeBDiagCursor;
    case CanvasCursor::ResizeNs:
      return Qt::SizeVerCursor;
    case CanvasCursor::ResizeEw:
      return Qt::SizeHorCursor;
    default:
      break;
  }
  // EraserDot has no Drawn to ask, so the centre of its ellipses is repeated here.
  static const auto hotSpot = [](CanvasCursor c) {
    if (c == CanvasCursor::EraserDot) return QPoint(12, 12);
    return drawnCursor(c) ? drawnCursor(c)->hotSpot : QPoint(12, 12);
  };
  return QCursor(QPixmap::fromImage(cursorPicture(cursor)), hotSpot(cursor).x(),
                 hotSpot(cursor).y());
}

}  // namespace zek
