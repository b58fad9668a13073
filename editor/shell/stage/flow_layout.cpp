#include "shell/stage/flow_layout.hpp"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace zek {

namespace {

// The width an item takes: what it wants, within the row; a flow may wrap to less.
int itemWidth(const QLayoutItem* item, int room) {
  return std::min(item->sizeHint().width(), room);
}

int itemHeight(const QLayoutItem* item, int width) {
  return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

}  // namespace

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(spacing);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  items_.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  return arrange(QRect(0, 0, width, 0), false) + m.top() + m.bottom();
}

QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  int shown = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    width += hint.width();
    height = std::max(height, hint.height());
    ++shown;
  }
  if (shown > 1) width += (shown - 1) * spacing();
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize FlowLayout::minimumSize() const {
  QSize least;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty())
      least = least.expandedTo(item->hasHeightForWidth() ? item->minimumSize() : item->sizeHint());
  const QMargins m = contentsMargins();
  return least + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const int room = std::max(1, area.width());
  int y = area.top();
  std::vector<std::pair<QLayoutItem*, QSize>> row;
  int rowWidth = 0;
  int rowHeight = 0;
  const auto endRow = [&] {
    int x = area.left();
    for (const auto& [item, size] : row) {
      if (apply) item->setGeometry(QRect(QPoint(x, y + (rowHeight - size.height()) / 2), size));
      x += size.width() + spacing();
    }
    if (!row.empty()) y += rowHeight + spacing();
    row.clear();
    rowWidth = 0;
    rowHeight = 0;
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const int width = itemWidth(item, room);
    if (!row.empty() && rowWidth + spacing() + width > room) endRow();
    const QSize size(width, itemHeight(item, width));
    rowWidth += (row.empty() ? 0 : spacing()) + width;
    rowHeight = std::max(rowHeight, size.height());
    row.emplace_back(item, size);
  }
  endRow();
  return std::max(0, y - spacing() - area.top());
}

}  // namespace zek
