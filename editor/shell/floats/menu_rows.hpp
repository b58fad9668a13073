#pragma once
// Rows of a menu the canvas or a floating window asks for, opened as the window's context
// menu (icons from the panels' set, headings, shortcuts, checks).
#include <QPoint>
#include <vector>

#include "canvas/view/canvas_view.hpp"

namespace zek {

void openMenuRows(QWidget* at, QPoint point, std::vector<CanvasMenuRow> rows);

}  // namespace zek
