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

QSize MenuListItem::sizeHint() const {
  const QFontMetrics metrics(font());
  int width = kPad + metrics.horizontalAdvance(text()) + kPad;
  if (hasLeadingSlot()) width += kSlot + kPad / 2;
  if (!options_.kbd.isEmpty()) width += 3 * kPad + metrics.horizontalAdvance(options_.kbd);
  return {width, std::max(metrics.height(), kSlot) + kPad};
}

void MenuListItem::paintEvent(QPaintEvent*) {
  // The window's theme at every paint, so an open menu follows a change of theme.
  const PanelTheme& theme = panelThemeFor(this);
  QPainter painter(this);
  if (underMouse() && isEnabled()) painter.fillRect(rect(), theme.hover);
  QColor ink = options_.danger ? theme.errorText : theme.text;
  if (!isEnabled()) ink = theme.textDim;
  int x = kPad;
  const QRect slot(x, (height() - kSlot) / 2, kSlot, kSlot);
  if (options_.checked) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(slot.topLeft());
    painter.scale(kSlot / 24.0, kSlot / 24.0);
    painter.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(checkMarkPath());
    painter.restore();
  } else if (!options_.themedIcon.isEmpty()) {
    painter.drawPixmap(
        slot, panelIconPixmap(options_.themedIcon.toStdString(), ink, kSlot, devicePixelRatioF()));
  } else if (!options_.icon.isNull()) {
    options_.icon.paint(&painter, slot);
  }
  if (hasLeadingSlot()) x += kSlot + kPad / 2;
  painter.setPen(ink);
  painter.drawText(QRect(x, 0, width() - x - kPad, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
  if (!options_.kbd.isEmpty())
    painter.drawText(rect().adjusted(0, 0, -kPad, 0), Qt::AlignVCenter | Qt::AlignRight,
                     options_.kbd);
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
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace zek
