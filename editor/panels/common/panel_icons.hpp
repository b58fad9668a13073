#pragma once
// The panels' icons (the shared set of ui/widgets/icons.hpp) and the buttons whose icons
// follow the theme.
#include "ui/widgets/icons.hpp"

class QAbstractButton;
class QWidget;

namespace zek {

// Gives a button an icon in its window's theme that follows the theme: the accent's text
// colour while the button's "active" property is on, the dim text colour while it is
// disabled, else the text colour. `retintThemedIcons` draws the icons of every such button
// under `root` again (after a change of theme, of "active" or of the enabled state).
void setThemedIcon(QAbstractButton& button, std::string_view name, int size = 16);
void retintThemedIcons(QWidget& root);

}  // namespace zek
