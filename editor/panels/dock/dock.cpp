/*
 * Keeps a strip of chips and a stack of panels in step with the list of tabs, and reports drags of
 * the handle above them. setTabs stores the tabs and lets nextDockKey choose the front one when
 * the keys changed; activate sets it directly. Both end in showTabs, which makes all chips anew
 * and brings the active panel forward. The dock never sets its own height: the handle only emits
 * the dock's resize signals.
 */
#include "panels/dock/dock.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"
#include "panels/common/segmented.hpp"
#include "panels/dock/dock_rules.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

// Sends the pointer's global height, because the handle itself moves while the dock is resized and
// a local position would shift with it.
class DockHandle : public QWidget {
 public:
  explicit DockHandle(Dock& dock) : QWidget(&dock), dock_(dock) {
    setFixedHeight(8);
    setCursor(Qt::SizeVerCursor);
    setAccessibleDescription("separator horizontal");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const PanelTheme& t = panelThemeFor(this);
    p.fillRect(rect(), t.surface);
    p.fillRect(QRect(width() / 2 - 14, 3, 28, 2), t.border);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    emit dock_.resizeStarted(static_cast<int>(e->globalPosition().y()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (dragging_) emit dock_.resizeMoved(static_cast<int>(e->globalPosition().y()));
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    // Only a left press starts a drag, so another button's release ends nothing. The second
    // release of a double-click is silent too, as mouseDoubleClickEvent starts no drag.
    if (!dragging_) return;
    dragging_ = false;
    emit dock_.resizeEnded();
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { emit dock_.resizeResetRequested(); }

 private:
  Dock& dock_;
  bool dragging_ = false;
};

Dock::Dock(const strings::StringTable& strings, QWidget* parent) : QWidget(parent) {
  setObjectName("dock");
  stylePanel(*this);
  setMinimumWidth(240);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  handle_ = new DockHandle(*this);
  setKeyedText(handle_, "dock.resizeAria", strings, TextRole::AccessibleName);
  setKeyedText(handle_, "dock.resizeHint", strings, TextRole::ToolTip);
  chips_ = new QWidget(this);
  chipRow_ = new QHBoxLayout(chips_);
  chipRow_->setContentsMargins(6, 2, 6, 4);
  chipRow_->setSpacing(4);
  // The stretch stays last and pushes the chips to the left; showTabs inserts them before it by
  // index.
  chipRow_->addStretch(1);
  stack_ = new QStackedWidget(this);
  column->addWidget(handle_);
  column->addWidget(chips_);
  column->addWidget(stack_, 1);
}

QWidget* Dock::handle() const {
  return handle_;
}
QWidget* Dock::activePanel() const {
  return stack_->currentWidget();
}

QPushButton* Dock::chip(const std::string& key) const {
  for (const auto& [k, b] : chipButtons_)
    if (k == key) return b;
  return nullptr;
}

void Dock::setTabs(std::vector<DockTab> tabs) {
  // Without chips the work is done even for equal tabs: a first call with an empty list must still
  // hide the handle, strip and stack.
  if (tabs == tabs_ && !chipButtons_.empty()) return;
  std::vector<std::string> keys;
  for (const auto& t : tabs) keys.push_back(t.key);
  // The front tab is chosen again only when the keys change, so a new count or label leaves the
  // user's choice alone.
  if (keys != seen_) {
    active_ = nextDockKey(seen_, keys, active_);
    seen_ = keys;
  }
  tabs_ = std::move(tabs);
  // A panel joins the stack once and stays in it after its tab goes, ready for the tab's return.
  for (const auto& t : tabs_)
    if (t.panel && stack_->indexOf(t.panel) < 0) stack_->addWidget(t.panel);
  showTabs();
}

void Dock::activate(const std::string& key) {
  active_ = key;
  showTabs();
}

void Dock::showTabs() {
  for (auto& [k, b] : chipButtons_) {
    chipRow_->removeWidget(b);
    b->hide();
    // A click on a chip leads here through activate, so the chip may still be inside its own
    // signal and cannot be deleted at once. It is hidden meanwhile.
    b->deleteLater();
  }
  chipButtons_.clear();
  const bool any = !tabs_.empty();
  handle_->setVisible(any);
  chips_->setVisible(any);
  stack_->setVisible(any);
  int index = 0;
  for (const auto& t : tabs_) {
    const bool active = active_ && *active_ == t.key;
    const QString full = t.label + " (" + QString::number(t.count) + ")";
    // Only the active chip has text, such as "Layers (3)" for the label Layers and a count of 3;
    // the others show their icon and carry the same text as tooltip and accessible name.
    auto* b = new QPushButton(active ? full : QString(), chips_);
    b->setProperty("class", "chip");
    b->setProperty("active", active);
    b->setAccessibleName(full);
    b->setAccessibleDescription(active ? "pressed" : QString());
    b->setToolTip(full);
    setThemedIcon(*b, t.icon);
    QObject::connect(b, &QPushButton::clicked, this, [this, key = t.key] { activate(key); });
    chipRow_->insertWidget(index++, b);
    chipButtons_.emplace_back(t.key, b);
    if (active && t.panel) stack_->setCurrentWidget(t.panel);
  }
  // Without an active panel the stack keeps its former page; this hides that page if its tab is
  // gone.
  for (int i = 0; i < stack_->count(); ++i) {
    QWidget* w = stack_->widget(i);
    bool present = false;
    for (const auto& t : tabs_) present = present || t.panel == w;
    if (!present) w->hide();
  }
}

}  // namespace zek
