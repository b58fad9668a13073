#pragma once
// The look the vector overlays share: the accent for outlines, edges and handle borders, the
// lighter accent for ghost lines, the handle arms, the danger colour of delete previews and the
// paper colour handles are filled with (by the window's theme), dashed pens, handles, and the
// cursors by their names ("grab", "nwse-resize", "rotate", …).
#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPen>
#include <string_view>

class QPainter;
class QWidget;

namespace zek {

struct OverlayColors {
  QColor accent{"#3f5896"};
  QColor ghost{"#5e78b4"};
  QColor arm{"#8fa1cc"};
  QColor danger{"#d6584e"};
  QColor paper{"#ffffff"};
};
// The colours for the widget's window ("theme" property "dark" or not).
OverlayColors overlayColors(const QWidget* widget);

QPen overlayPen(const QColor& color, double width, double dash = 0, double gap = 0);
// A round handle: paper with an accent border, the accent while pressed or selected.
void paintRoundHandle(QPainter& painter, QPointF at, double radius, double border, bool filled,
                      const OverlayColors& colors);
void paintSquareHandle(QPainter& painter, const QRectF& box, bool filled,
                       const OverlayColors& colors);

// The cursor of a name; the rotate cursor is an 18 × 18 curved arrow with its hot spot at
// (9, 9). Unknown names give the arrow.
QCursor overlayCursor(std::string_view name);
QImage rotateCursorPicture();

}  // namespace zek
