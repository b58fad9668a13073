#pragma once
// The line icons of the in-window menus: outlines on a 24 × 24 grid, stroked 1.9 wide with
// round ends, drawn at 16 px in a row's ink. The menus name them by the names below.
#include <QColor>
#include <QPixmap>
#include <string_view>

namespace zek {

// The stroke width of every line icon, in units of its 24 × 24 grid.
inline constexpr double kLineIconStroke = 1.9;

// The SVG text of a line icon, or an empty text for an unknown name.
QByteArray lineIconSvg(std::string_view name);
// The icon in `color`, `size` interface pixels square, for the device pixel ratio; an empty
// pixmap of that size for an unknown name.
QPixmap lineIconPixmap(std::string_view name, const QColor& color, int size, qreal dpr);

}  // namespace zek
