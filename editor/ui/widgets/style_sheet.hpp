#pragma once
// The widgets' colours and sizes, in one place: the named tones of what the theme leaves
// alone (checkerboards, the backdrop) and the style sheet of the style classes ("btn primary
// sm", "menu" …), drawn in the theme's colours.
#include <QColor>
#include <QString>

#include "ui/widgets/theme.hpp"

class QWidget;

namespace zek::style {

// The named colours.
enum class Tone {
  Ai500,     // the accent: primary and agent buttons, slider fill
  Ai600,     // the accent, pressed or hovered
  Gray100,   // quiet surfaces: ghost hover, secondary buttons
  Gray200,   // slider track, separators
  Gray300,   // borders
  Gray700,   // secondary text
  Gray900,   // text
  Danger,    // destructive actions and rows
  Surface,   // dialog boxes, menus
  Backdrop,  // the dimming behind a dialog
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
inline constexpr int kSliderHandle = 14;  // the handle disc over the track

// The style sheet of every style class of the widgets, of the dialogs and of the menus, in a
// theme's colours.
QString widgetStyleSheet(const PanelTheme& theme);
// Sets it, with the theme's palette, on the top-level widget of the editor in that widget's
// theme; everything inside takes it, the dialogs and menus opened later too. Called again
// when the theme changes, it restyles everything that is open.
void applyWidgetStyle(QWidget& root);

}  // namespace zek::style
