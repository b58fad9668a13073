// The view's events: pointer events become canvas points for the gesture rules, keys reach
// them through an application-wide filter (like the window-wide listeners of a draft), and a
// left press anywhere outside a commit shield commits what is pending.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include "canvas/input/canvas_menu.hpp"
#include "canvas/view/canvas_view.hpp"

namespace zek {

namespace {

Modifiers modifiersOf(Qt::KeyboardModifiers m) {
  return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::AltModifier),
          m.testFlag(Qt::ControlModifier) || m.testFlag(Qt::MetaModifier)};
}

PointerButton buttonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return PointerButton::Right;
  if (b == Qt::LeftButton) return PointerButton::Left;
  return PointerButton::Middle;
}

std::string keyName(int key) {
  switch (key) {
    case Qt::Key_Escape:
      return "Escape";
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return "Enter";
    case Qt::Key_Shift:
      return "Shift";
    case Qt::Key_Alt:
      return "Alt";
    case Qt::Key_Control:
      return "Control";
    case Qt::Key_Meta:
      return "Meta";
    default:
      return {};
  }
}

bool insideShield(QObject* object) {
  for (QObject* o = object; o; o = o->parent())
    if (o->property("commitShield").toBool()) return true;
  return false;
}

}  // namespace

PointerEvent CanvasView::pointerEvent(const QMouseEvent* event) const {
  const QPointF p = event->position() - QPointF(origin());
  return {p.x(), p.y(), buttonOf(event->button()), modifiersOf(event->modifiers())};
}

void CanvasView::handled() {
  if (afterInput_) afterInput_();
  gestures_.setContext(scene_, look_, pixelSize_);
  syncTextBox();
  needsAnimation();
  updateCursor();
  update();
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
  if (navPress(event)) return handled();
  gestures_.press(pointerEvent(event));
  handled();
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  emit pointerMoved(event->position().toPoint());
  if (navMove(event)) {
    // A pan moves the canvas under the pointer: the cell under it changes all the same.
    gestures_.hover(pointerEvent(event));
    return handled();
  }
  gestures_.move(pointerEvent(event));
  handled();
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  if (navRelease(event)) return handled();
  gestures_.release(pointerEvent(event));
  handled();
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
  if (navigationMode().empty()) gestures_.doubleClick(pointerEvent(event));
  handled();
}

void CanvasView::leaveEvent(QEvent*) {
  if (QApplication::mouseButtons() != Qt::NoButton) return;  // the view keeps the pointer
  gestures_.leaveWidget();
  handled();
}

void CanvasView::contextMenuEvent(QContextMenuEvent* event) {
  if (!navigationMode().empty()) return event->accept();
  const QPointF p = QPointF(event->pos()) - QPointF(origin());
  const bool onBoard = artboard().contains(event->pos());
  const bool suppress = gestures_.takeSuppressMenu();
  const auto entries = onBoard ? canvasMenu(scene_, gestures_.cellOf(p.x(), p.y()), suppress)
                               : (suppress ? std::vector<CanvasMenuEntry>{} : stageMenu(scene_));
  event->accept();
  if (!services_.openMenu) return;
  std::vector<CanvasMenuRow> rows;
  for (const CanvasMenuEntry& entry : entries) {
    CanvasMenuRow row;
    if (!entry.labelKey.empty()) {
      row.label = services_.text ? services_.text(entry.labelKey) : entry.labelKey;
      if (!entry.shortcut.empty() && services_.shortcut)
        row.shortcut = services_.shortcut(entry.shortcut);
      row.checked = entry.checked;
      row.disabled = entry.disabled;
      row.icon = entry.icon;
      row.run = [this, command = entry.command, action = entry.action, alive = alive_] {
        if (!*alive) return;
        if (action)
          action(*edits_, *canvasWindow_);
        else
          canvasWindow_->runCommand(command);
        handled();
      };
    }
    rows.push_back(std::move(row));
  }
  services_.openMenu(this, event->pos(), std::move(rows));
}

bool CanvasView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      return shieldPress(watched, event);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return watched == static_cast<QObject*>(window()->windowHandle()) && keyEvent(event);
    default:
      return false;
  }
}

// Presses outside every commit shield commit the free transform or the floating pixels, or
// disarm the move target.
bool CanvasView::shieldPress(QObject* watched, QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton || scene_.modalOpen || !watched->isWidgetType())
    return false;
  // A press that a widget ignores travels on to its parents: judge it by the widget under the
  // pointer, so a press on a bare part of a shield does not reach the window as a commit.
  auto* widget = static_cast<QWidget*>(watched);
  QWidget* under = widget->childAt(mouse->position().toPoint());
  if (widget->window() != window() || insideShield(under ? under : widget)) return false;
  if (scene_.transformPending)
    sessions_->commitTransform();
  else if (scene_.floating)
    edits_->commitFloating();
  else if (scene_.currentTool == "move" && scene_.moveArmed)
    edits_->disarmMoveTarget();
  else
    return false;
  handled();
  return false;
}

bool CanvasView::keyEvent(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  const bool down = event->type() == QEvent::KeyPress;
  if (textBox_ && textBox_->hasFocus()) {
    if (!down || key->key() != Qt::Key_Escape) return false;
    gestures_.closePendingText();
    handled();
    return true;
  }
  Modifiers mods = modifiersOf(key->modifiers());
  if (key->key() == Qt::Key_Alt) nav_.alt = down;
  const bool stop = gestures_.key(keyName(key->key()), down, mods);
  if (down && key->key() == Qt::Key_Escape && nav_.dragging &&
      (navigationMode() == "zoom" || navigationMode() == "loupe")) {
    nav_ = Navigation{};
    handled();
    return true;
  }
  handled();
  return stop;
}

void CanvasView::syncTextBox() {
  const auto& pending = gestures_.state().pendingText;
  if (scene_.currentTool != "text" || !pending) {
    if (textBox_) textBox_->deleteLater();
    textBox_ = nullptr;
    return;
  }
  if (!textBox_) {
    textBox_ = new QLineEdit(this);
    textBox_->setObjectName("canvasTextBox");
    markCommitShield(textBox_);
    textBox_->setText(QString::fromStdString(scene_.textDraft));
    connect(textBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
      edits_->setTextDraft(text.toStdString());
      handled();
    });
    connect(textBox_, &QLineEdit::returnPressed, this, [this] {
      gestures_.stampPendingText();
      gestures_.closePendingText();
      handled();
    });
    textBox_->show();
    textBox_->setFocus();
    textBox_->selectAll();
  }
  const int h = scene_.textPreview ? scene_.textPreview->height : 8;
  const QPoint at = origin() + QPoint(std::max(0, pending->x * pixelSize_ - 2),
                                      (pending->y + h) * pixelSize_ + 6);
  textBox_->move(at);
}

}  // namespace zek
