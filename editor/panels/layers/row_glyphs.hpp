#pragma once
// The small marks of a layer row, drawn with the painter into their boxes: the disclosure
// triangle, the eye, the lock, the folder, the terrain badge and its warning, the clip and
// alpha-lock marks.
#include <QColor>
#include <QPainter>
#include <QRect>

namespace zek::glyphs {

void disclosure(QPainter& p, const QRect& box, bool open, const QColor& color);
void eye(QPainter& p, const QRect& box, bool open, const QColor& color);
void lock(QPainter& p, const QRect& box, bool locked, const QColor& color);
void folder(QPainter& p, const QRect& box, const QColor& color);
void terrain(QPainter& p, const QRect& box, const QColor& color);
void warning(QPainter& p, const QRect& box, const QColor& color);
void clipMark(QPainter& p, const QRect& box, const QColor& color);
void alphaMark(QPainter& p, const QRect& box, const QColor& color);

}  // namespace zek::glyphs
