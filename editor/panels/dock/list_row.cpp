#include "panels/dock/list_row.hpp"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "panels/common/panel_icons.hpp"
#include "panels/common/panel_theme.hpp"

namespace zek {

ListRow::ListRow(QWidget* parent) : QWidget(parent) {
  setProperty("class", "list-row");
  setFixedHeight(30);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(6, 2, 4, 2);
  row_->setSpacing(6);
}

QLabel* ListRow::addName(const QString& name, const QString& title) {
  name_ = new QLabel(name, this);
  name_->setTextFormat(Qt::PlainText);
  name_->setToolTip(title);
  name_->installEventFilter(this);
  row_->addWidget(name_, 1);
  return name_;
}

void ListRow::setSelected(bool selected) {
  selected_ = selected;
  setProperty("selected", selected);
  update();
}

void ListRow::paintEvent(QPaintEvent*) {
  if (!selected_) return;
  QPainter p(this);
  p.fillRect(rect(), panelThemeFor(this).hover);
}

void ListRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
    onClick(event->modifiers());
}

void ListRow::contextMenuEvent(QContextMenuEvent* event) {
  if (!menu) return;
  auto provider = ContextMenuProvider::of(this);
  if (provider.ok()) provider.value()->open(this, event, menu());
}

bool ListRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::MouseButtonDblClick && onRename) {
    onRename();
    return true;
  }
  return false;
}

QPushButton* rowButton(const char* icon, const QString& title, std::function<void()> run,
                       QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setProperty("class", "mini");
  setThemedIcon(*b, icon);
  b->setToolTip(title);
  b->setAccessibleName(title);
  b->setFixedSize(24, 24);
  QObject::connect(b, &QPushButton::clicked, b, [run = std::move(run)] { run(); });
  return b;
}

QWidget* listHeader(const std::vector<QWidget*>& actions, QWidget* parent) {
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(6, 2, 6, 2);
  row->addStretch(1);
  for (QWidget* a : actions) row->addWidget(a);
  return header;
}

}  // namespace zek
