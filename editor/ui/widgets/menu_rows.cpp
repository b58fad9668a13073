/*
 * Measures and paints the rows of menus, and builds the widgets that make up a context menu. The
 * free functions work from a plain description of a row, so they can serve menus that have no
 * widget per row; MenuListItem fills in such a description from its options and state, once for
 * its size and again at each paint. Measuring and painting share the same slot and padding
 * constants and must change together, or texts will overlap or be cut off.
 */
#include "ui/widgets/menu_rows.hpp"

#include <QBoxLayout>
#include <QPainter>

#include "ui/widgets/icons.hpp"
#include "ui/widgets/theme.hpp"

namespace zek {
namespace {
constexpr int kSlot = 16;
constexpr int kPad = 8;
}  // namespace

QPainterPath checkMarkPath() {
  QPainterPath path;
  path.moveTo(5, 12.5);
  path.lineTo(9, 16.5);
  path.lineTo(19, 6.5);
  return path;
}

MenuList::MenuList(MenuListVariant variant, QWidget* parent) : QFrame(parent) {
  setProperty("role", "menu");
  setProperty("class", variant == MenuListVariant::Pixel ? "menu pixel" : "menu soft");
  setAutoFillBackground(true);
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(0);
}

MenuListItem::MenuListItem(const QString& label, MenuListItemOptions options, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)) {
  setText(label);
  setAccessibleName(label);
  setObjectName("menuItem");
  setProperty("role", "menuitem");
  setProperty("active", options_.active);
  setProperty("class", options_.danger ? "menu-item danger" : "menu-item");
}

// Disabled wins over danger, so a disabled danger row is dim, not red.
QColor menuRowInk(const PanelTheme& theme, bool danger, bool enabled) {
  if (!enabled) return theme.textDim;
  return danger ? theme.errorText : theme.text;
}

// Centres the slot vertically, rounding down: in a row 25 px high it starts (25 - 16) / 2 = 4 px
// below the top.
QRect menuRowSlot(const QRect& row) {
  return {row.x() + kPad, row.y() + (row.height() - kSlot) / 2, kSlot, kSlot};
}

// With a slot, a label of 60 px and a shortcut of 40 px this gives 8 + 60 + 8 + 20 + 24 + 40 =
// 160. paintMenuRow then puts the label at 28 to 88 and the shortcut at 112 to 152, which leaves
// the 24 px gap between them.
int menuRowWidth(const QFontMetrics& metrics, const MenuRowLook& look) {
  int width = kPad + metrics.horizontalAdvance(look.label) + kPad;
  if (look.leadingSlot) width += kSlot + kPad / 2;
  if (!look.kbd.isEmpty()) width += 3 * kPad + metrics.horizontalAdvance(look.kbd);
  return width;
}

// `leadingSlot` is taken as given, not worked out from the check or icon: a caller that sets
// either must set it too, or the label starts on top of the slot.
void paintMenuRow(QPainter& painter, const QRect& row, const MenuRowLook& look,
                  const PanelTheme& theme) {
  if (look.hovered && look.enabled) painter.fillRect(row, theme.hover);
  const QColor ink = menuRowInk(theme, look.danger, look.enabled);
  const QRect slot = menuRowSlot(row);
  if (look.checked) {
    // The state is saved so that the scaling from the 24-unit box to 16 px does not carry over to
    // the texts below.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(slot.topLeft());
    painter.scale(kSlot / 24.0, kSlot / 24.0);
    painter.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(checkMarkPath());
    painter.restore();
  } else if (!look.icon.isNull()) {
    painter.drawPixmap(slot, look.icon);
  }
  int x = row.x() + kPad;
  if (look.leadingSlot) x += kSlot + kPad / 2;
  painter.setPen(ink);
  // QRect::right() is the last pixel inside the row, hence the + 1.
  painter.drawText(QRect(x, row.y(), row.right() + 1 - x - kPad, row.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, look.label);
  if (!look.kbd.isEmpty())
    painter.drawText(row.adjusted(0, 0, -kPad, 0), Qt::AlignVCenter | Qt::AlignRight, look.kbd);
}

QSize MenuListItem::sizeHint() const {
  const QFontMetrics metrics(font());
  MenuRowLook look;
  look.label = text();
  look.kbd = options_.kbd;
  look.leadingSlot = hasLeadingSlot();
  return {menuRowWidth(metrics, look), std::max(metrics.height(), kSlot) + kPad};
}

void MenuListItem::paintEvent(QPaintEvent*) {
  // The window's theme at every paint, so an open menu follows a change of theme.
  const PanelTheme& theme = panelThemeFor(this);
  QPainter painter(this);
  MenuRowLook look;
  look.label = text();
  look.kbd = options_.kbd;
  look.leadingSlot = hasLeadingSlot();
  look.checked = options_.checked;
  look.danger = options_.danger;
  look.enabled = isEnabled();
  look.hovered = underMouse();
  const QColor ink = menuRowInk(theme, look.danger, look.enabled);
  // The themed icon is fetched in the row's ink, so it changes with the theme and the enabled
  // state, and it takes precedence over a plain icon.
  if (!options_.themedIcon.isEmpty())
    look.icon = panelIconPixmap(options_.themedIcon.toStdString(), ink, kSlot, devicePixelRatioF());
  else if (!options_.icon.isNull())
    look.icon = options_.icon.pixmap(QSize(kSlot, kSlot), devicePixelRatioF());
  paintMenuRow(painter, rect(), look, theme);
}

MenuSeparator::MenuSeparator(QWidget* parent) : QFrame(parent) {
  setObjectName("menuSeparator");
  setProperty("role", "separator");
  setFrameShape(QFrame::HLine);
}

MenuLabel::MenuLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
  setObjectName("menuLabel");
  setProperty("class", "menu-label");
  // Mouse events pass through to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace zek
