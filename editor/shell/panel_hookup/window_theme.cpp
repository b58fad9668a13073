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

void PanelHookup::applyTheme() {
  const PanelTheme& theme = panelThemeFor(&p_.window);
  const QPalette colours = themePalette(theme);
  p_.window.setPalette(colours);
  // The window's style sheet keeps its children from inheriting the palette, so each place
  // is given it.
  for (QWidget* place : {p_.window.centralWidget(), static_cast<QWidget*>(p_.window.statusBar()),
                         static_cast<QWidget*>(p_.window.menuBar())}) {
    if (!place) continue;
    place->setPalette(colours);
    place->setAutoFillBackground(true);
  }
  if (paletteScroll_) paletteScroll_->viewport()->setAutoFillBackground(true);
  for (QWidget* w : p_.window.findChildren<QWidget*>())
    if (w->property("panel").toBool()) stylePanel(*w);
  // Icons and pictures drawn in the old theme's ink are drawn again.
  retintThemedIcons(p_.window);
  for (QWidget* w : p_.window.findChildren<QWidget*>()) w->update();
  refresh();
}

}  // namespace zek
