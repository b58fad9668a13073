/*
 * Builds a framed row of push buttons and keeps each one's look in step with its state. The state
 * lives in the dynamic property "active", which style sheets can select on; setActive writes it,
 * has the style read again and then redraws a named icon for the new state. The row sets no
 * segment active itself: a click only runs the callback given to add, and the owner calls
 * setActive.
 */
#include "panels/common/segmented.hpp"

#include <QHBoxLayout>
#include <QStyle>

#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"

namespace zek {

// Qt does not match property selectors again when a dynamic property changes, so the widget is
// taken out of its style and put back.
void restyle(QWidget* widget) {
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

SegmentedOption::SegmentedOption(const QString& text, std::string icon, QWidget* parent)
    : QPushButton(text, parent), icon_(std::move(icon)) {
  setProperty("class", "segment");
  setProperty("active", false);
  setProperty("iconOnly", text.isEmpty());
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  if (text.isEmpty() && icon_.empty()) setFixedWidth(26);
  refreshIcon();
}

void SegmentedOption::setActive(bool active) {
  if (property("active").toBool() == active) return;
  setProperty("active", active);
  setAccessibleDescription(active ? "pressed" : QString());
  restyle(this);
  refreshIcon();
}

void SegmentedOption::refreshIcon() {
  if (!icon_.empty()) setThemedIcon(*this, icon_);
}

void SegmentedOption::setPicture(const QPixmap& picture) {
  // With the name gone, refreshIcon does nothing, so a later setActive cannot replace the picture
  // with a themed icon.
  icon_.clear();
  setProperty("themedIcon", QVariant());
  setIcon(QIcon(picture));
  setIconSize(picture.deviceIndependentSize().toSize());
}

SegmentedControl::SegmentedControl(const QString& ariaLabel, QWidget* parent) : QFrame(parent) {
  setProperty("class", "segmented");
  setAccessibleName(ariaLabel);
  setAccessibleDescription("group");
  setFixedHeight(26);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
}

SegmentedOption* SegmentedControl::add(const QString& text, std::string icon, const QString& title,
                                       std::function<void()> onClick) {
  auto* option = new SegmentedOption(text, std::move(icon), this);
  option->setToolTip(title);
  if (text.isEmpty()) option->setAccessibleName(title);
  QObject::connect(option, &QPushButton::clicked, option, [onClick = std::move(onClick)] {
    if (onClick) onClick();
  });
  row_->addWidget(option);
  return option;
}

}  // namespace zek
