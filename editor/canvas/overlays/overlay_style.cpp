/*
 * Supplies colours, pens, handle shapes and cursors for the overlays to paint with. Colours are
 * looked up from the window for a widget and then passed into the handle painters, which set their
 * own pen and brush and leave them set on the painter. Cursors are found by name, with the rotate
 * picture drawn in code and kept after its first use.
 */
#include "canvas/overlays/overlay_style.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <array>
#include <utility>

namespace zek {

OverlayColors overlayColors(const QWidget* widget) {
  OverlayColors colors;
  // The theme is read from the top-level window, not the widget itself. A null widget or any value
  // but "dark" keeps the defaults.
  const QWidget* window = widget ? widget->window() : nullptr;
  if (window && window->property("theme").toString() == "dark") {
    colors.danger = QColor("#e0685e");
    colors.paper = QColor("#1f2129");
  }
  return colors;
}

QPen overlayPen(const QColor& color, double width, double dash, double gap) {
  QPen pen(color, width);
  // Qt's default square cap would lengthen each dash by half the width at both ends and eat into
  // the gaps.
  pen.setCapStyle(Qt::FlatCap);
  // Qt measures dashes in pen widths.
  if (dash > 0) pen.setDashPattern({dash / width, gap / width});
  return pen;
}

void paintRoundHandle(QPainter& painter, QPointF at, double radius, double border, bool filled,
                      const OverlayColors& colors) {
  painter.setPen(QPen(colors.accent, border));
  painter.setBrush(filled ? colors.accent : colors.paper);
  // The border is centred on the outline, so half of it is taken off: radius 5 with border 2 draws
  // at 4 and the stroke covers 3 to 5.
  painter.drawEllipse(at, radius - border / 2, radius - border / 2);
}

void paintSquareHandle(QPainter& painter, const QRectF& box, bool filled,
                       const OverlayColors& colors) {
  painter.setPen(QPen(colors.accent, 2));
  painter.setBrush(filled ? colors.accent : colors.paper);
  // Insets by half the pen width, so the border stays inside the box.
  painter.drawRect(box.adjusted(1, 1, -1, -1));
}

QImage rotateCursorPicture() {
  QImage picture(18, 18, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath arc;
  arc.arcMoveTo(QRectF(3, 3, 12, 12), 200);
  // Qt counts angles counter-clockwise, so the negative sweep runs clockwise from 200° to -50°,
  // ending at the lower right where the head sits.
  arc.arcTo(QRectF(3, 3, 12, 12), 200, -250);
  QPainterPath head;
  head.moveTo(15.5, 11);
  head.lineTo(11, 11.5);
  head.lineTo(14.5, 15.5);
  head.closeSubpath();
  // White under black, so it shows on any canvas.
  for (const auto& [color, width] :
       {std::pair{QColor(Qt::white), 3.5}, std::pair{QColor(Qt::black), 1.5}}) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // drawPath would fill the open arc across its chord, so the brush is on only for the head.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setBrush(color);
    p.drawPath(head);
  }
  return picture;
}

QCursor overlayCursor(std::string_view name) {
  static const std::array<std::pair<std::string_view, Qt::CursorShape>, 10> shapes{{
      {"grab", Qt::OpenHandCursor},
      {"grabbing", Qt::ClosedHandCursor},
      {"move", Qt::SizeAllCursor},
      {"crosshair", Qt::CrossCursor},
      {"copy", Qt::DragCopyCursor},
      {"ew-resize", Qt::SizeHorCursor},
      {"ns-resize", Qt::SizeVerCursor},
      {"nwse-resize", Qt::SizeFDiagCursor},
      {"nesw-resize", Qt::SizeBDiagCursor},
      {"alias", Qt::DragLinkCursor},
  }};
  if (name == "rotate") {
    // Built on the first request rather than at load time, because a QPixmap needs the running
    // application.
    static const QPixmap picture = QPixmap::fromImage(rotateCursorPicture());
    if (!picture.isNull()) return QCursor(picture, 9, 9);
    return overlayCursor("alias");
  }
  for (const auto& [n, shape] : shapes)
    if (n == name) return QCursor(shape);
  return QCursor(Qt::ArrowCursor);
}

}  // namespace zek
