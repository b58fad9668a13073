#include "panels/common/panel_theme.hpp"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zek {

const PanelTheme& lightPanelTheme() {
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
      .dark = true,
  };
  return theme;
}

const PanelTheme& panelThemeFor(const QWidget* widget) {
  const QWidget* window = widget ? widget->window() : nullptr;
  if (window && window->property("theme").toString() == "dark") return darkPanelTheme();
  return lightPanelTheme();
}

namespace {
double channel(double c) {
  c /= 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
}  // namespace

QColor activeRowColor(const PanelTheme& t) {
  const double a = 0.3;
  auto mix = [a](int over, int under) { return static_cast<int>(std::lround(over * a + under * (1 - a))); };
  return QColor(mix(t.accent.red(), t.surface.red()), mix(t.accent.green(), t.surface.green()),
                mix(t.accent.blue(), t.surface.blue()));
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString panelStyleSheet(const PanelTheme& t) {
  QString sheet = QStringLiteral(R"(
QWidget[panel="true"] { background: @surface@; color: @text@; }
QWidget[panel="true"] QLabel { color: @text@; background: transparent; }
QLabel[dim="true"] { color: @dim@; }
QLabel[error="true"] { color: @error@; }
QFrame[class~="segmented"] { background: @sunken@; border: 1px solid @border@; border-radius: 5px; }
QPushButton[class~="segment"] { background: transparent; color: @text@; border: none;
  min-height: 24px; max-height: 24px; padding: 0 8px; border-radius: 4px; }
QPushButton[class~="segment"][iconOnly="true"] { min-width: 26px; max-width: 26px; padding: 0; }
QPushButton[class~="segment"]:hover { background: @hover@; }
QPushButton[class~="segment"][active="true"] { background: @accent@; color: @accentText@; }
QPushButton[class~="segment"]:disabled { color: @dim@; }
QPushButton[class~="segment"][active="true"]:disabled { background: @border@; color: @text@; }
QPushButton[class~="toggle"] { background: @sunken@; color: @text@; border: 1px solid @border@;
  min-height: 24px; max-height: 24px; padding: 0 8px; border-radius: 5px; }
QPushButton[class~="toggle"][active="true"] { background: @accent@; color: @accentText@;
  border-color: @accent@; }
QPushButton[class~="toggle"]:disabled { color: @dim@; }
QPushButton[class~="mini"] { background: transparent; color: @text@; border: 1px solid transparent;
  min-width: 22px; min-height: 22px; padding: 0 4px; border-radius: 4px; }
QPushButton[class~="mini"]:hover { background: @hover@; }
QPushButton[class~="mini"]:disabled { color: @dim@; }
QPushButton[class~="mini"][active="true"] { background: @accent@; color: @accentText@; }
QPushButton[class~="chip"] { background: transparent; color: @text@; border: 1px solid @border@;
  min-height: 24px; padding: 0 6px; border-radius: 12px; }
QPushButton[class~="chip"][active="true"] { background: @accent@; color: @accentText@;
  border-color: @accent@; }
QLineEdit { background: @sunken@; color: @text@; border: 1px solid @border@; border-radius: 4px;
  padding: 1px 4px; selection-background-color: @accent@; selection-color: @accentText@; }
QFrame[class~="divider"] { background: @border@; min-width: 1px; max-width: 1px;
  min-height: 16px; max-height: 16px; }
QFrame[class~="popover"] { background: @surface@; border: 1px solid @border@; border-radius: 6px; }
QWidget[class~="list-row"][selected="true"] { background: @hover@; }
QLabel[class~="tip"] { background: @tipBg@; color: @tipText@; border-radius: 4px; padding: 3px 6px; }
QPushButton[checkable="true"]:!flat { background: @sunken@; color: @text@; border: 1px solid @border@;
  border-radius: 4px; padding: 2px 4px; }
QPushButton[checkable="true"]:checked { background: @accent@; color: @accentText@; border-color: @accent@; }
QPushButton[class~="btn"] { color: @text@; }
QPushButton[class~="secondary"] { background: @sunken@; border-color: @border@; color: @text@; }
QPushButton[class~="ghost"] { background: transparent; color: @text@; }
QPushButton[class~="ghost"]:hover, QPushButton[class~="secondary"]:hover { background: @hover@; }
QPushButton[class~="primary"], QPushButton[class~="ai"] { background: @accent@; color: @accentText@; }
QPushButton[class~="danger"] { color: @accentText@; }
QPushButton[class~="btn"]:disabled { background: @sunken@; border-color: @border@; color: @dim@; }
)");
  const std::pair<const char*, QColor> tones[] = {
      {"@surface@", t.surface}, {"@sunken@", t.sunken},   {"@border@", t.border},
      {"@text@", t.text},       {"@dim@", t.textDim},     {"@accent@", t.accent},
      {"@accentText@", t.accentText}, {"@hover@", t.hover}, {"@error@", t.errorText},
      {"@tipBg@", t.tipBackground},   {"@tipText@", t.tipText}};
  for (const auto& [name, colour] : tones) sheet.replace(name, colour.name());
  return sheet;
}

void stylePanel(QWidget& panel) {
  panel.setProperty("panel", true);
  panel.setAttribute(Qt::WA_StyledBackground);
  panel.setAutoFillBackground(true);
  QPalette palette = panel.palette();
  const PanelTheme& theme = panelThemeFor(&panel);
  palette.setColor(QPalette::Window, theme.surface);
  palette.setColor(QPalette::WindowText, theme.text);
  palette.setColor(QPalette::Base, theme.sunken);
  palette.setColor(QPalette::Text, theme.text);
  palette.setColor(QPalette::ButtonText, theme.text);
  palette.setColor(QPalette::PlaceholderText, theme.textDim);
  panel.setPalette(palette);
  panel.setStyleSheet(panelStyleSheet(theme));
}

}  // namespace zek
