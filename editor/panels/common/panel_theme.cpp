#include "panels/common/panel_theme.hpp"

#include <QPalette>
#include <QWidget>

namespace zek {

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
QPushButton[class~="mini"][checkable="true"]:!flat { background: transparent; color: @text@;
  border: 1px solid transparent; padding: 0 4px; }
QPushButton[class~="mini"][checkable="true"]:!flat:hover { background: @hover@; }
QPushButton[class~="mini"][checkable="true"]:checked { background: @accent@; color: @accentText@;
  border-color: @accent@; }
QPushButton[class~="btn"] { color: @text@; }
QPushButton[class~="secondary"] { background: @sunken@; border-color: @border@; color: @text@; }
QPushButton[class~="ghost"] { background: transparent; color: @text@; }
QPushButton[class~="ghost"]:hover, QPushButton[class~="secondary"]:hover { background: @hover@; }
QPushButton[class~="primary"], QPushButton[class~="ai"] { background: @accent@; color: @accentText@; }
QPushButton[class~="danger"] { color: @accentText@; }
QPushButton[class~="btn"]:disabled { background: @sunken@; border-color: @border@; color: @dim@; }
)");
  const std::pair<const char*, QColor> tones[] = {
      {"@surface@", t.surface},       {"@sunken@", t.sunken},
      {"@border@", t.border},         {"@text@", t.text},
      {"@dim@", t.textDim},           {"@accent@", t.accent},
      {"@accentText@", t.accentText}, {"@hover@", t.hover},
      {"@error@", t.errorText},       {"@tipBg@", t.tipBackground},
      {"@tipText@", t.tipText}};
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
