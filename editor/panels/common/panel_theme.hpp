#pragma once
// The panels' colours in the light and the dark theme, and the contrast rule every text and
// notice of the panels meets (4.5 : 1 against its background).
#include <QColor>
#include <QString>

class QWidget;

namespace zek {

struct PanelTheme {
  QColor surface;      // panel backgrounds
  QColor sunken;       // segmented frames, fields
  QColor border;
  QColor text;
  QColor textDim;      // secondary text, shortcut hints
  QColor accent;       // active buttons and segments
  QColor accentText;   // text and icons on the accent
  QColor hover;
  QColor errorText;    // error notices on the surface
  QColor tipBackground;
  QColor tipText;
  bool dark = false;
};

const PanelTheme& lightPanelTheme();
const PanelTheme& darkPanelTheme();
// The theme of the widget's window: dark when its "theme" property says "dark".
const PanelTheme& panelThemeFor(const QWidget* widget);

// The background of the active row of a list: the accent laid thinly over the surface, so the
// row's text keeps its contrast in both themes.
QColor activeRowColor(const PanelTheme& theme);

// The WCAG contrast ratio of two opaque colours (1 … 21).
double contrastRatio(const QColor& a, const QColor& b);

// The style sheet of the panels' own classes for a theme.
QString panelStyleSheet(const PanelTheme& theme);
// Makes a panel paint its whole area in the theme's surface and use the panels' style sheet.
void stylePanel(QWidget& panel);

}  // namespace zek
