// The window in the panels' light or dark colours: every place of the window paints its own
// background (the window itself may be see-through, so nothing unpainted shows through), the
// widgets without colours of their own draw with the theme's, and every panel takes the
// theme's style sheet and redraws its icons in the theme's ink.
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QScrollArea>
#include <QStatusBar>

#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"
#include "shell/panel_hookup/panel_headers.hpp"
#include "shell/panel_hookup/panel_hookup.hpp"

namespace zek {

QPalette themePalette(const PanelTheme& t) {
  QPalette p;
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, t.surface},      {QPalette::WindowText, t.text},   {QPalette::Base, t.sunken},
      {QPalette::AlternateBase, t.hover}, {QPalette::Text, t.text},         {QPalette::Button, t.sunken},
      {QPalette::ButtonText, t.text},     {QPalette::Highlight, t.accent},  {QPalette::HighlightedText, t.accentText},
      {QPalette::ToolTipBase, t.tipBackground}, {QPalette::ToolTipText, t.tipText},
      {QPalette::PlaceholderText, t.textDim},   {QPalette::BrightText, t.text},
      {QPalette::Light, t.hover},         {QPalette::Midlight, t.hover},    {QPalette::Mid, t.border},
      {QPalette::Dark, t.border},         {QPalette::Shadow, t.border}};
  for (const auto& [role, colour] : roles) p.setColor(role, colour);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, t.textDim);
  return p;
}

void PanelHookup::applyTheme() {
  const PanelTheme& theme = panelThemeFor(&window_);
  const QPalette colours = themePalette(theme);
  window_.setPalette(colours);
  // The window's style sheet keeps its children from inheriting the palette, so each place
  // is given it.
  for (QWidget* place : {window_.centralWidget(), static_cast<QWidget*>(window_.statusBar()),
                         static_cast<QWidget*>(window_.menuBar())}) {
    if (!place) continue;
    place->setPalette(colours);
    place->setAutoFillBackground(true);
  }
  if (paletteScroll_) paletteScroll_->viewport()->setAutoFillBackground(true);
  for (QWidget* w : window_.findChildren<QWidget*>())
    if (w->property("panel").toBool()) stylePanel(*w);
  // Icons and pictures drawn in the old theme's ink are drawn again.
  retintThemedIcons(window_);
  for (QWidget* w : window_.findChildren<QWidget*>()) w->update();
  refresh();
}

}  // namespace zek
