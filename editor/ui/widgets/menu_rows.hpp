#pragma once
// The rows of context menus and the in-window menubar: the list, an item with its check or
// icon slot, label and shortcut text, separators and headings.
#include <QAbstractButton>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPainterPath>

namespace zek {

struct PanelTheme;

enum class MenuListVariant { Soft, Pixel };

// The check mark, a line drawing in a 24 × 24 box.
QPainterPath checkMarkPath();

// What one row of a menu shows, for the painter that the context menus' rows and the in-window
// menus share.
struct MenuRowLook {
  QString label;
  QString kbd;
  QPixmap icon;  // the leading slot's icon, drawn in the row's ink
  bool leadingSlot = false;
  bool checked = false;
  bool danger = false;
  bool enabled = true;
  bool hovered = false;
};

// The ink of a row: the theme's text, its error colour on a danger row, dim while disabled.
QColor menuRowInk(const PanelTheme& theme, bool danger, bool enabled);
// The leading slot of a row, 16 px square: the check mark or the icon.
QRect menuRowSlot(const QRect& row);
// The width a row needs for its texts and slot.
int menuRowWidth(const QFontMetrics& metrics, const MenuRowLook& look);
void paintMenuRow(QPainter& painter, const QRect& row, const MenuRowLook& look,
                  const PanelTheme& theme);

class MenuList : public QFrame {
 public:
  explicit MenuList(MenuListVariant variant = MenuListVariant::Soft, QWidget* parent = nullptr);
};

struct MenuListItemOptions {
  QIcon icon;
  // An icon of the shared set drawn in the row's ink (text, danger or disabled colour of the
  // theme), in place of `icon`.
  QString themedIcon;
  QString kbd;
  bool checked = false;
  bool danger = false;
  bool active = false;
};

class MenuListItem : public QAbstractButton {
 public:
  MenuListItem(const QString& label, MenuListItemOptions options = {}, QWidget* parent = nullptr);
  const MenuListItemOptions& options() const { return options_; }
  // The leading slot holds the check mark when checked, else the icon, else nothing.
  bool hasLeadingSlot() const {
    return options_.checked || !options_.icon.isNull() || !options_.themedIcon.isEmpty();
  }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MenuListItemOptions options_;
};

class MenuSeparator : public QFrame {
 public:
  explicit MenuSeparator(QWidget* parent = nullptr);
};

// A heading row; never interactive.
class MenuLabel : public QLabel {
 public:
  explicit MenuLabel(const QString& text, QWidget* parent = nullptr);
};

}  // namespace zek
