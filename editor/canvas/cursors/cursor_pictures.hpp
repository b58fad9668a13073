#pragma once
// The cursors of the canvas: platform shapes where Qt has one, small pictures with their hot
// spots drawn for the project where it has none (cell, eyedropper, eraser dot, the selection
// modes, zoom in and out).
#include <QCursor>
#include <QImage>

#include "canvas/cursors/cursor_rules.hpp"

namespace zek {

QCursor canvasQtCursor(CanvasCursor cursor);

// The 24 × 24 picture of a drawn cursor (null for platform shapes), for tests and the cursor.
QImage cursorPicture(CanvasCursor cursor);

}  // namespace zek
