/*
 * Holds the light and the dark colour set and picks between them by the "theme" property of a
 * widget's window. Both sets are built on first use and live as long as the program, so the
 * references handed out stay valid. The other functions work from such a set or from plain
 * colours: one turns it into a Qt palette, one mixes the active row's colour, and one measures how
 * well two colours stand apart.
 */
#include "ui/widgets/theme.hpp"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace zek {

const PanelTheme& lightPanelTheme() {
  // Designated initialisers must follow the order in which PanelTheme declares its fields, here
  // and in the dark set.
  static const PanelTheme theme{
      .surface = QColor("#f6f6f9"),
      .sunken = QColor("#e6e7ee"),
      .border = QColor("#c9cbd6"),
      .text = QColor("#14141a"),
      .textDim = QColor("#4f5361"),
      .accent = QColor("#5b3fd9"),
      .accentText = QColor("#ffffff"),
      .hover = QColor("#dcdde6"),
      .errorText = QColor("#b3261e"),
      .tipBackground = QColor("#14141a"),
      .tipText = QColor("#ffffff"),
      .paper = QColor("#ffffff"),
      .accentPressed = QColor("#4a30c0"),
      .dangerFill = QColor("#b3261e"),
      .stage = QColor("#e9eaef"),
      .dark = false,
  };
  return theme;
}

const PanelTheme& darkPanelTheme() {
  static const PanelTheme theme{
      .surface = QColor("#1f2129"),
      .sunken = QColor("#15161c"),
      .border = QColor("#3a3d4a"),
      .text = QColor("#eceef4"),
      .textDim = QColor("#a9adbb"),
      .accent = QColor("#6a4ae6"),
      .accentText = QColor("#ffffff"),
      .hover = QColor("#2d303b"),
      .errorText = QColor("#ff8a80"),
      .tipBackground = QColor("#eceef4"),
      .tipText = QColor("#14141a"),
      .paper = QColor("#1f2129"),
      .accentPressed = QColor("#5a3bd6"),
      .dangerFill = QColor("#b3261e"),
      .stage = QColor("#2a2c35"),
      .dark = true,
  };
  return theme;
}

// Looks at the top-level window rather than the widget, so the property is set once per window. A
// null widget, a missing property or any text other than "dark" gives the light theme.
const PanelTheme& panelThemeFor(const QWidget* widget) {
  const QWidget* window = widget ? widget->window() : nullptr;
  if (window && window->property("theme").toString() == "dark") return darkPanelTheme();
  return lightPanelTheme();
}

namespace {
// Undoes the sRGB curve, taking 0 to 255 to linear light from 0 to 1. The darkest values, up to
// 10, lie on the straight part: 10 / 255 is about 0.0392, just under the threshold.
double channel(double c) {
  c /= 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and white gives 1; green counts most because the eye
// is most sensitive to it.
double luminance(const QColor& c) {
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
}  // namespace

// Lays the accent at 30 percent over the surface and returns the opaque result, so it does not
// depend on what is painted beneath. In the light theme green is 63 * 0.3 + 246 * 0.7 = 191.1, so
// 191.
QColor activeRowColor(const PanelTheme& t) {
  const double a = 0.3;
  auto mix = [a](int over, int under) {
    return static_cast<int>(std::lround(over * a + under * (1 - a)));
  };
  return QColor(mix(t.accent.red(), t.surface.red()), mix(t.accent.green(), t.surface.green()),
                mix(t.accent.blue(), t.surface.blue()));
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter and the ratio is
  // at least 1. Black on white gives 1.05 / 0.05 = 21; the 0.05 also keeps the divisor above zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette themePalette(const PanelTheme& t) {
  QPalette p;
  // Light to Shadow are the roles a style draws bevels and frames with; tying them to hover and
  // border keeps those lines within the theme.
  const std::pair<QPalette::ColorRole, QColor> roles[] = {{QPalette::Window, t.surface},
                                                          {QPalette::WindowText, t.text},
                                                          {QPalette::Base, t.sunken},
                                                          {QPalette::AlternateBase, t.hover},
                                                          {QPalette::Text, t.text},
                                                          {QPalette::Button, t.sunken},
                                                          {QPalette::ButtonText, t.text},
                                                          {QPalette::Highlight, t.accent},
                                                          {QPalette::HighlightedText, t.accentText},
                                                          {QPalette::ToolTipBase, t.tipBackground},
                                                          {QPalette::ToolTipText, t.tipText},
                                                          {QPalette::PlaceholderText, t.textDim},
                                                          {QPalette::BrightText, t.text},
                                                          {QPalette::Light, t.hover},
                                                          {QPalette::Midlight, t.hover},
                                                          {QPalette::Mid, t.border},
                                                          {QPalette::Dark, t.border},
                                                          {QPalette::Shadow, t.border}};
  for (const auto& [role, colour] : roles) p.setColor(role, colour);
  // The loop above set each role for all colour groups, the disabled one included, so the dimmed
  // text has to be set after it.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, t.textDim);
  return p;
}

}  // namespace zek
