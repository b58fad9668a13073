#pragma once
// The widgets' colours and sizes, in one place: the named palette the widgets paint with and
// the style sheet of their style classes ("btn primary sm", "stepper", "menu-list" …).
#include <QColor>
#include <QString>

class QWidget;

namespace zek::style {

// The named colours.
enum class Tone {
  Ai500,      // the accent: primary and agent buttons, slider fill
  Ai600,      // the accent, pressed or hovered
  Gray100,    // quiet surfaces: ghost hover, secondary buttons
  Gray200,    // slider track, separators
  Gray300,    // borders
  Gray700,    // secondary text
  Gray900,    // text
  Danger,     // destructive actions and rows
  Surface,    // dialog boxes, menus
  Backdrop,   // the dimming behind a dialog
  CheckerDark,
  CheckerLight,
};

QColor color(Tone tone);
// "#rrggbb", or "#aarrggbb" with alpha, as the style sheet takes it.
QString colorText(Tone tone);

// Sizes in interface pixels.
inline constexpr int kButtonHeightSm = 24;
inline constexpr int kButtonHeightMd = 32;
inline constexpr int kButtonHeightLg = 40;
inline constexpr int kRadius = 6;
inline constexpr int kIconGap = 6;  // between a button's icons and its text
inline constexpr int kSwatchSize = 24;
inline constexpr int kModalWidth = 420;
inline constexpr int kSliderTrack = 4;

// The style sheet of every style class of the widgets.
QString widgetStyleSheet();
// Sets it on the top-level widget of the editor, which passes it to everything inside.
void applyWidgetStyle(QWidget& root);

}  // namespace zek::style
