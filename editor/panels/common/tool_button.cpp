/*
 * Paints a square tool button and runs the label that appears beside a control. The button keeps
 * its state in plain members, asks for a repaint when they change and reads them all in
 * paintEvent, where corner decides how the shortcut fits. The label works apart from the button:
 * an event filter on the target turns pointer, focus, press and hide events into show and hide.
 * Its QLabel is made at the first show and kept, hidden, for the next one.
 */
#include "panels/common/tool_button.hpp"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"

namespace zek {

namespace {

// The side of a group's triangle in the lower-right corner.
constexpr qreal kGroupMark = 5;

}  // namespace

ToolButton::ToolButton(std::string icon, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)) {
  setFixedSize(40, 40);
  setCheckable(false);
  setFocusPolicy(Qt::TabFocus);
  setProperty("active", false);
  setCursor(Qt::PointingHandCursor);
}

void ToolButton::setSide(int side) {
  if (width() != side) setFixedSize(side, side);
}

void ToolButton::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  setProperty("active", active);
  update();
}

// The rail sets every text and icon again after each new view; a button is drawn again only
// when one of them changed.
void ToolButton::setKbd(const QString& kbd) {
  if (kbd_ == kbd) return;
  kbd_ = kbd;
  update();
}

// At 40 px the text box is 34 px wide, or 27 px with a group mark. Sizes are tried from 9 px down
// to 6 px and the first that fits wins. When none fits, the text stays empty and paintEvent draws
// nothing there.
ToolButton::Corner ToolButton::corner() const {
  // A group's triangle holds the very corner: the shortcut stands left of it.
  const qreal right = groupMark_ ? kGroupMark + 4 : 2;
  Corner at{QRectF(rect()).adjusted(2, 2, -2 - right, -3), font(), {}};
  for (int size = 9; size >= 6; --size) {
    at.font.setPixelSize(size);
    if (QFontMetricsF(at.font).horizontalAdvance(kbd_) > at.box.width()) continue;
    at.text = kbd_;
    break;
  }
  return at;
}

void ToolButton::setLabel(const QString& label, bool withTitle) {
  if (accessibleName() != label) setAccessibleName(label);
  const QString tip = withTitle ? label : QString();
  if (toolTip() != tip) setToolTip(tip);
}

void ToolButton::setIconName(std::string icon) {
  if (icon_ == icon) return;
  icon_ = std::move(icon);
  update();
}

void ToolButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ToolButton::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void ToolButton::paintEvent(QPaintEvent*) {
  const PanelTheme& t = panelThemeFor(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
  QColor fill = Qt::transparent;
  // Active wins over hover and press, so an active button does not change its fill under the
  // pointer.
  if (active_)
    fill = t.accent;
  else if (hot_ || hover_ || isDown())
    fill = t.hover;
  if (fill.alpha()) {
    QPainterPath path;
    path.addRoundedRect(box, 6, 6);
    p.fillPath(path, fill);
  }
  const QColor ink = active_ ? t.accentText : (isEnabled() ? t.text : t.textDim);
  // 19/40 of the side, rounded to the nearest pixel by the added 20: side 40 gives 19, side 35
  // gives 685 / 40 = 17 where plain division would give 16.
  const int iconSize = (19 * width() + 20) / 40;
  const QPixmap pix = panelIconPixmap(icon_, ink, iconSize, devicePixelRatioF());
  p.drawPixmap(QPoint((width() - iconSize) / 2, (height() - iconSize) / 2), pix);
  if (!kbd_.isEmpty()) {
    const Corner at = corner();
    p.setFont(at.font);
    p.setPen(active_ ? t.accentText : t.textDim);
    p.drawText(at.box, Qt::AlignRight | Qt::AlignBottom, at.text);
  }
  if (groupMark_) {
    QPainterPath tri;
    // At 40 px the corner c is (36, 36) and the triangle reaches left to x = 31. The shortcut's
    // box ends at x = 29, so the two stay 2 px apart; a change here must be matched in corner().
    const QPointF c = box.bottomRight() - QPointF(2, 2);
    tri.moveTo(c);
    tri.lineTo(c - QPointF(kGroupMark, 0));
    tri.lineTo(c - QPointF(0, kGroupMark));
    tri.closeSubpath();
    p.fillPath(tri, ink);
  }
  if (hasFocus()) {
    p.setPen(QPen(t.accent, 1.5));
    p.drawRoundedRect(box, 6, 6);
  }
}

// The target is also the QObject parent, so the tip goes away with the widget it watches.
HoverTip::HoverTip(QWidget* target, TipSide side) : QObject(target), target_(target), side_(side) {
  target->installEventFilter(this);
}

HoverTip::~HoverTip() {
  // The label is a child of the window, not of this object, so it must be deleted here. If the
  // window deleted it first, the QPointer reads null and the delete does nothing.
  delete tip_;
}

void HoverTip::setText(const QString& label, const QString& kbd) {
  label_ = label;
  kbd_ = kbd;
  // New texts reach a tip on screen; one that went stays gone.
  if (shownLabel()) show();
}

QLabel* HoverTip::shownLabel() const {
  return tip_ && tip_->isVisible() ? tip_.data() : nullptr;
}

bool HoverTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_) {
    switch (event->type()) {
      case QEvent::Enter:
        show();
        break;
      case QEvent::FocusIn: {
        // The focus that a click gives leaves with the pointer; the keyboard's stays.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason;
        if (keyboardFocus_) show();
        break;
      }
      case QEvent::Leave:
        // The pointer leaving does not take the label away while the keyboard holds the focus
        // here; FocusOut does that.
        if (!keyboardFocus_ || !target_->hasFocus()) hide();
        break;
      case QEvent::FocusOut:
        keyboardFocus_ = false;
        hide();
        break;
      case QEvent::Hide:
      case QEvent::MouseButtonPress:
        hide();
        break;
      default:
        break;
    }
  }
  // Events are only observed: returning false lets the target handle them as usual.
  return false;
}

void HoverTip::show() {
  QWidget* window = target_->window();
  if (!window || label_.isEmpty()) return;
  const PanelTheme& t = panelThemeFor(target_);
  if (!tip_) {
    // As a child of the window, the label can lie outside the target's own rectangle, and its
    // position is in window coordinates.
    tip_ = new QLabel(window);
    // Without this, a label under the pointer would take the pointer from the target, whose Leave
    // would hide it again.
    tip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tip_->setTextFormat(Qt::RichText);
    tip_->setAccessibleDescription("tooltip");
    tip_->setProperty("role", "tooltip");
  }
  // In the theme of the moment, which may have changed since the tip was made.
  const QString sheet = QStringLiteral(
                            "QLabel { background: %1; color: %2; border-radius: 4px;"
                            " padding: 3px 6px; }")
                            .arg(t.tipBackground.name(), t.tipText.name());
  if (tip_->styleSheet() != sheet) tip_->setStyleSheet(sheet);
  // The label is rich text, so a name or shortcut holding < or & must be escaped to show as
  // written.
  QString html = label_.toHtmlEscaped();
  if (!kbd_.isEmpty()) {
    // The shortcut in a dimmer monospace face after the label.
    QColor dim = t.tipText;
    dim.setAlphaF(0.72);
    html +=
        QStringLiteral("&nbsp;&nbsp;<span style=\"font-family: monospace; color: %1\">%2</span>")
            .arg(dim.name(QColor::HexArgb), kbd_.toHtmlEscaped());
  }
  tip_->setText(html);
  tip_->adjustSize();
  const QRect r(target_->mapTo(window, QPoint(0, 0)), target_->size());
  QPoint at;
  switch (side_) {
    case TipSide::Right:
      // QRect::right() is the last pixel inside, hence the + 1: a target at x = 0 and 40 wide has
      // right() 39, and the label starts at 47, leaving 7 px free.
      at = {r.right() + 1 + 7, r.center().y() - tip_->height() / 2};
      break;
    case TipSide::Bottom:
      at = {r.center().x() - tip_->width() / 2, r.bottom() + 1 + 7};
      break;
    case TipSide::Top:
      at = {r.center().x() - tip_->width() / 2, r.top() - 7 - tip_->height()};
      break;
  }
  // Keeps the label inside the window. The inner max keeps the upper bound from going below 0,
  // which std::clamp does not allow; a label wider than the window starts at 0.
  at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - tip_->width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, window->height() - tip_->height())));
  tip_->move(at);
  tip_->raise();
  // A label already on screen only gets its new text and place; the fade does not start over.
  if (!tip_->isVisible()) {
    // Fades in over 0.1 s.
    auto* effect = new QGraphicsOpacityEffect(tip_);
    tip_->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", tip_);
    fade->setDuration(100);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    tip_->show();
    fade->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void HoverTip::hide() {
  if (tip_) tip_->hide();
}

}  // namespace zek
