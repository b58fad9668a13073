#pragma once
// The panels' icons: 16 × 16 pixel masks drawn for the editor (assets/icons/panels, embedded at
// build time), tinted with a colour and drawn at the device pixel ratio so that they stay
// crisp at 1× and 2×.
#include <QIcon>
#include <QPixmap>
#include <string_view>

class QAbstractButton;
class QWidget;

namespace zek {

// The SVG text of an icon, or an empty view for an unknown name.
std::string_view panelIconSvg(std::string_view name);
// The icon tinted, `size` interface pixels square, for the device pixel ratio.
QPixmap panelIconPixmap(std::string_view name, const QColor& color, int size, qreal dpr);
// An icon with its pixmaps for 1× and 2×.
QIcon panelIcon(std::string_view name, const QColor& color, int size = 16);

// Gives a button an icon in its window's theme that follows the theme: the accent's text
// colour while the button's "active" property is on, the dim text colour while it is
// disabled, else the text colour. `retintThemedIcons` draws the icons of every such button
// under `root` again (after a change of theme, of "active" or of the enabled state).
void setThemedIcon(QAbstractButton& button, std::string_view name, int size = 16);
void retintThemedIcons(QWidget& root);

}  // namespace zek
