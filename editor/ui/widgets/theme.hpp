#pragma once
// The interface's colours in the light and the dark theme, shared by the panels, the dialogs
// and the menus, and the contrast rule every text and notice meets (4.5 : 1 against its
// background). The theme is the window's: dark when its "theme" property says "dark".
#include <QColor>
#include <QPalette>

class QWidget;

namespace zek {

struct PanelTheme {
  QColor surface;  // panel backgrounds
  QColor sunken;   // segmented frames, fields
  QColor border;
  QColor text;
  QColor textDim;     // secondary text, shortcut hints
  QColor accent;      // active buttons and segments
  QColor accentText;  // text and icons on the accent
  QColor hover;
  QColor errorText;  // error notices on the surface
  QColor tipBackground;
  QColor tipText;
  QColor paper;          // dialog boxes and menus
  QColor accentPressed;  // the accent under the pointer or pressed
  QColor dangerFill;     // destructive buttons, with `accentText` on them
  QColor stage;          // the stage around the artboard
  bool dark = false;
};

const PanelTheme& lightPanelTheme();
const PanelTheme& darkPanelTheme();
// The theme of the widget's window.
const PanelTheme& panelThemeFor(const QWidget* widget);

// The background of the active row of a list: the accent laid thinly over the surface, so the
// row's text keeps its contrast in both themes.
QColor activeRowColor(const PanelTheme& theme);

// The WCAG contrast ratio of two opaque colours (1 … 21).
double contrastRatio(const QColor& a, const QColor& b);

// The palette of a theme, for widgets that draw with the palette's roles.
QPalette themePalette(const PanelTheme& theme);

}  // namespace zek
