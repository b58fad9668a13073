#pragma once
// A menu of the in-window menu bar, its rows drawn as the context menus draw theirs: the
// leading slot with the check mark or the item's line icon, the label, the shortcut, the
// danger colour and the dim of a disabled row. An action's properties "lineIcon" (a line
// icon's name) and "danger" choose its icon and ink; separators and headings are Qt's.
#include <QMenu>

namespace zek {

class MenuPanel final : public QMenu {
 public:
  MenuPanel(const QString& title, QWidget* parent);
  // Widens the menu, at least to `least` px, so that every row's texts fit.
  void fitRows(int least);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zek
