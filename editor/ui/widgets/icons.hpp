#pragma once
// The editor's small icons: 16 × 16 pixel masks drawn for the editor (assets/icons/panels,
// embedded at build time; tools/make-panel-icons.py draws them), tinted with a colour and
// drawn at the device pixel ratio so that they stay crisp at 1× and 2×. The panels, the
// canvas's menu and the floating windows share them.
#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace zek {

// The SVG text of an icon, or an empty view for an unknown name.
std::string_view panelIconSvg(std::string_view name);
// The icon tinted, `size` interface pixels square, for the device pixel ratio.
QPixmap panelIconPixmap(std::string_view name, const QColor& color, int size, qreal dpr);
// An icon with its pixmaps for 1× and 2×.
QIcon panelIcon(std::string_view name, const QColor& color, int size = 16);

}  // namespace zek
