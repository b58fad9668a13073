#pragma once
// The panels' style sheet over the interface's theme colours (ui/widgets/theme.hpp).
#include <QString>

#include "ui/widgets/theme.hpp"

class QWidget;

namespace zek {

// The style sheet of the panels' own classes for a theme.
QString panelStyleSheet(const PanelTheme& theme);
// Makes a panel paint its whole area in the theme's surface and use the panels' style sheet.
void stylePanel(QWidget& panel);

}  // namespace zek
