#include "shell/menus/menu_panel.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWidgetAction>
#include <algorithm>

#include "ui/widgets/line_icons.hpp"
#include "ui/widgets/menu_rows.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {

namespace {

constexpr int kIconSize = 16;

bool heading(const QAction* action) {
  const auto* widget = qobject_cast<const QWidgetAction*>(action);
  return widget && widget->defaultWidget();
}

// The row of an action: its label and shortcut (the text after a tab), its state.
MenuRowLook lookOf(const QAction* action) {
  MenuRowLook look;
  look.label = action->text().section('\t', 0, 0).replace("&&", "&");
  look.kbd = action->text().section('\t', 1);
  look.leadingSlot = true;  // every row keeps the slot, so the labels line up
  look.checked = action->isCheckable() && action->isChecked();
  look.danger = action->property("danger").toBool();
  look.enabled = action->isEnabled();
  return look;
}

}  // namespace

MenuPanel::MenuPanel(const QString& title, QWidget* parent) : QMenu(title, parent) {}

void MenuPanel::fitRows(int least) {
  ensurePolished();
  int widest = 0;
  for (const QAction* action : actions())
    if (!action->isSeparator() && !heading(action))
      widest = std::max(widest, menuRowWidth(fontMetrics(), lookOf(action)));
  // The frame and the margins Qt keeps about the rows.
  const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this) +
                    style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
  setMinimumWidth(std::max(least, widest + 2 * frame));
}

void MenuPanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  QStyleOptionMenuItem panel;
  panel.initFrom(this);
  panel.state = QStyle::State_None;
  panel.checkType = QStyleOptionMenuItem::NotCheckable;
  style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);
  // The theme of the window the menu bar is in (the menu is a window of its own).
  const PanelTheme& theme = panelThemeFor(parentWidget() ? parentWidget() : this);
  for (QAction* action : actions()) {
    const QRect row = actionGeometry(action);
    if (row.isEmpty() || !event->rect().intersects(row) || heading(action)) continue;
    if (action->isSeparator()) {
      QStyleOptionMenuItem separator;
      initStyleOption(&separator, action);
      separator.rect = row;
      style()->drawControl(QStyle::CE_MenuItem, &separator, &painter, this);
      continue;
    }
    MenuRowLook look = lookOf(action);
    look.hovered = action == activeAction();
    const QString icon = action->property("lineIcon").toString();
    if (!icon.isEmpty())
      look.icon = lineIconPixmap(icon.toStdString(), menuRowInk(theme, look.danger, look.enabled),
                                 kIconSize, devicePixelRatioF());
    paintMenuRow(painter, row, look, theme);
  }
  QStyleOptionFrame frame;
  frame.rect = rect();
  frame.palette = palette();
  frame.state = QStyle::State_None;
  frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
  frame.midLineWidth = 0;
  style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
}

}  // namespace zek
