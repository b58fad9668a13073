/*
 * Draws a push button that can carry a second icon after its text, which QPushButton does not
 * offer. The style chosen at construction becomes the "class" property that style sheet rules
 * match on. The right icon affects two places that must agree: sizeHint reserves its width and
 * gap, and paintEvent takes the same room from the label.
 */
#include "ui/widgets/button.hpp"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <array>

#include "ui/widgets/style_sheet.hpp"

namespace zek {

QStringList buttonClasses(const ButtonStyle& style) {
  // Both tables are indexed by enum value, so their order must follow ButtonVariant and
  // ButtonSize. The empty medium entry keeps "lg" at index 2.
  static const std::array<const char*, 6> variants = {"primary", "ai",     "secondary",
                                                      "ghost",   "danger", "danger-outline"};
  static const std::array<const char*, 3> sizes = {"sm", "", "lg"};
  QStringList classes{"btn", variants[static_cast<int>(style.variant)]};
  if (style.size != ButtonSize::Md) classes << sizes[static_cast<int>(style.size)];
  if (style.pixel) classes << "pixel";
  if (style.block) classes << "block";
  if (!style.className.isEmpty()) classes << style.className;
  return classes;
}

Button::Button(const QString& text, ButtonStyle style, QWidget* parent)
    : QPushButton(text, parent), style_(std::move(style)) {
  setProperty("class", classes().join(' '));
  if (style_.block) setSizePolicy(QSizePolicy::Expanding, sizePolicy().verticalPolicy());
}

void Button::setIconRight(const QIcon& icon) {
  iconRight_ = icon;
  // The icon changes the size hint, so the layout has to be told as well as the picture repainted.
  updateGeometry();
  update();
}

QSize Button::sizeHint() const {
  QSize size = QPushButton::sizeHint();
  if (!iconRight_.isNull()) size.rwidth() += iconSize().width() + style::kIconGap;
  return size;
}

QRect Button::rightIconRect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const QSize icon = iconSize();
  // QRect::right() is the last column inside the rectangle, hence the + 1: contents ending at
  // column 109 place a 16 pixel icon at 94 to 109.
  return {contents.right() + 1 - icon.width(), contents.center().y() - icon.height() / 2 + 1,
          icon.width(), icon.height()};
}

void Button::paintEvent(QPaintEvent* event) {
  // Without a right icon the stock painting is enough.
  if (iconRight_.isNull()) return QPushButton::paintEvent(event);
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  // The text and the left icon keep the room left of the right icon.
  const QRect icon = rightIconRect();
  QStyleOptionButton label = option;
  label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  label.rect.setRight(icon.left() - style::kIconGap);
  painter.drawControl(QStyle::CE_PushButtonLabel, label);
  iconRight_.paint(&painter, icon, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

}  // namespace zek
