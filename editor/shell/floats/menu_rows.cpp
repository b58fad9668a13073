#include "shell/floats/menu_rows.hpp"

#include <QPointer>

#include "ui/widgets/context_menu.hpp"

namespace zek {

void openMenuRows(QWidget* view, QPoint at, std::vector<CanvasMenuRow> rows) {
  auto provider = ContextMenuProvider::of(view);
  if (!provider.ok()) return;
  std::vector<ContextMenuItem> items;
  for (CanvasMenuRow& row : rows) {
    if (row.label.empty()) {
      items.push_back(ContextMenuItem::separator());
      continue;
    }
    if (row.heading) {
      items.push_back(ContextMenuItem::heading(QString::fromStdString(row.label)));
      continue;
    }
    ContextMenuItem item;
    item.label = QString::fromStdString(row.label);
    item.kbd = QString::fromStdString(row.shortcut);
    item.checked = row.checked;
    item.disabled = row.disabled;
    item.themedIcon = QString::fromStdString(row.icon);
    // The menu can outlive the window that opened it (a float's tab closed, its picture laid
    // on the canvas): a row chosen then reaches nothing.
    if (row.run)
      item.onSelect = [from = QPointer<QWidget>(view), run = std::move(row.run)] {
        if (from) run();
      };
    items.push_back(std::move(item));
  }
  (*provider)->open(view->mapTo(view->window(), at), std::move(items));
}

}  // namespace zek
