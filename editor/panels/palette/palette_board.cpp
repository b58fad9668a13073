/*
 * Places swatches at fixed grid cells or in wrapping rows that end with an add square, and turns
 * mouse, key and tooltip events into calls on the panel. Setting the grid or tray replaces the
 * items and gives each a rectangle; painting and hit testing both read those rectangles, so layout
 * has to run again after a change of items or width. A plain left press on a swatch starts a drag
 * in the panel, and the release ends it and can still count as a click. The drag ghost is a
 * separate widget that shares the swatch painting.
 */
#include "panels/palette/palette_board.hpp"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "panels/palette/palette_panel.hpp"

namespace zek {

namespace {
constexpr int kTraySwatch = 24;
constexpr int kSwatchGap = 2;

// A checkerboard goes under the colour so that its transparency shows. The squares are a quarter
// of the width, so a 24 pixel swatch gets squares of 6; the minimum of 2 keeps the loops advancing
// on tiny swatches. Squares at the edge are clipped to the swatch.
void paintSwatch(QPainter& p, const QRect& r, const QColor& color) {
  const int half = std::max(2, r.width() / 4);
  for (int y = r.top(); y <= r.bottom(); y += half) {
    for (int x = r.left(); x <= r.right(); x += half) {
      const bool dark = ((x - r.left()) / half + (y - r.top()) / half) % 2;
      p.fillRect(QRect(x, y, half, half).intersected(r), dark ? QColor(200, 200, 200) : Qt::white);
    }
  }
  p.fillRect(r, color);
}

// Nine characters mean alpha comes last, while QColor reads an eight digit text with alpha first.
// So the colour is read from the first seven characters and the alpha set apart: "#ff000080" gives
// red with alpha 128.
QColor colorOf(const QString& text) {
  if (text.size() == 9) {
    QColor c(text.left(7));
    c.setAlpha(text.mid(7, 2).toInt(nullptr, 16));
    return c;
  }
  return QColor(text);
}
}  // namespace

PaletteBoard::PaletteBoard(Kind kind, PalettePanel& panel, QWidget* parent)
    : QWidget(parent), kind_(kind), panel_(panel) {
  setFocusPolicy(Qt::ClickFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setProperty("class", kind == Kind::Grid ? "palette-grid" : "palette-tray");
}

void PaletteBoard::setGrid(int cols, int rows,
                           std::vector<std::pair<PaletteCell, BoardSwatch>> swatches) {
  // At least one column and row, because cellSize divides by the column count.
  cols_ = std::max(1, cols);
  rows_ = std::max(1, rows);
  items_.clear();
  for (auto& [cell, swatch] : swatches) items_.push_back({std::move(swatch), cell, {}});
  layoutItems();
  updateGeometry();
  update();
}

void PaletteBoard::setTray(std::vector<BoardSwatch> swatches, bool addEnabled,
                           const QString& addTitle) {
  items_.clear();
  for (auto& swatch : swatches) items_.push_back({std::move(swatch), std::nullopt, {}});
  addEnabled_ = addEnabled;
  addTitle_ = addTitle;
  layoutItems();
  updateGeometry();
  update();
}

// Replaces all the marks of a drag at once; empty arguments take them away. Marks don't move
// swatches, so a repaint is enough.
void PaletteBoard::setDragMarks(std::set<int> dimmed, std::vector<PaletteCell> highlighted,
                                bool boardHighlighted) {
  dimmed_ = std::move(dimmed);
  highlighted_ = std::move(highlighted);
  boardHighlighted_ = boardHighlighted;
  update();
}

// Each column takes a cell and the gap after it, with one more gap at the left edge. With a width
// of 200 and 16 columns, 198 / 16 is 12, and less the gap of 2 the cell is 10. Cells don't go
// below 6.
int PaletteBoard::cellSize(int width) const {
  return std::max(6, (width - kSwatchGap) / cols_ - kSwatchGap);
}

// A width of 200 holds 198 / 26 = 7 swatches. The minimum of one matters because callers divide by
// the result.
int PaletteBoard::columnsFor(int width) const {
  return std::max(1, (width - kSwatchGap) / (kTraySwatch + kSwatchGap));
}

int PaletteBoard::heightForWidth(int width) const {
  if (kind_ == Kind::Grid) return kSwatchGap + rows_ * (cellSize(width) + kSwatchGap);
  // The add square counts as one more item. With 7 swatches and 7 per row, 8 items take 2 rows, so
  // the height is 2 + 2 * 26 = 54.
  const int count = static_cast<int>(items_.size()) + 1;
  const int perRow = columnsFor(width);
  return kSwatchGap + ((count + perRow - 1) / perRow) * (kTraySwatch + kSwatchGap);
}

QSize PaletteBoard::sizeHint() const {
  const int w = std::max(width(), 200);
  return {w, heightForWidth(w)};
}

QRect PaletteBoard::cellRect(PaletteCell cell) const {
  const int size = cellSize(width());
  return {kSwatchGap + cell.x * (size + kSwatchGap), kSwatchGap + cell.y * (size + kSwatchGap),
          size, size};
}

// Grid items must have a cell, which setGrid provides; setTray leaves it empty, so it belongs to
// tray boards only. In a tray the add square takes the place after the last swatch.
void PaletteBoard::layoutItems() {
  if (kind_ == Kind::Grid) {
    for (auto& item : items_) item.rect = cellRect(*item.cell);
    return;
  }
  const int perRow = columnsFor(width());
  int n = 0;
  auto next = [&] {
    QRect r(kSwatchGap + (n % perRow) * (kTraySwatch + kSwatchGap),
            kSwatchGap + (n / perRow) * (kTraySwatch + kSwatchGap), kTraySwatch, kTraySwatch);
    ++n;
    return r;
  };
  for (auto& item : items_) item.rect = next();
  addRect_ = next();
}

void PaletteBoard::resizeEvent(QResizeEvent*) {
  layoutItems();
  // Setting the height causes another resize; the comparison ends that chain once the height fits
  // the width.
  if (height() != heightForWidth(width())) setFixedHeight(heightForWidth(width()));
}

std::optional<PaletteCell> PaletteBoard::cellAt(QPoint pos) const {
  if (kind_ != Kind::Grid) return std::nullopt;
  const int size = cellSize(width());
  const int x = (pos.x() - kSwatchGap) / (size + kSwatchGap),
            y = (pos.y() - kSwatchGap) / (size + kSwatchGap);
  // The margin is tested on the raw point, since division rounds toward zero and a point just left
  // of the cells would otherwise land in column 0. A point in the gap after a cell counts as that
  // cell.
  if (pos.x() < kSwatchGap || pos.y() < kSwatchGap || x >= cols_ || y >= rows_) return std::nullopt;
  return PaletteCell{x, y};
}

// Unlike cellAt, the gaps between swatches hit nothing here.
std::optional<int> PaletteBoard::swatchAt(QPoint pos) const {
  for (const auto& item : items_) {
    if (item.rect.contains(pos)) return item.swatch.index;
  }
  if (kind_ == Kind::Tray && addRect_.contains(pos)) return -1;
  return std::nullopt;
}

QRect PaletteBoard::swatchRect(int index) const {
  if (index == -1) return addRect_;
  for (const auto& item : items_) {
    if (item.swatch.index == index) return item.rect;
  }
  return {};
}

void PaletteBoard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (boardHighlighted_) p.fillRect(rect(), QColor(120, 160, 255, 60));
  if (kind_ == Kind::Grid) {
    for (int y = 0; y < rows_; ++y) {
      for (int x = 0; x < cols_; ++x) p.fillRect(cellRect({x, y}), QColor(0, 0, 0, 20));
    }
  }
  for (const auto& item : items_) {
    paintSwatch(p, item.rect, colorOf(item.swatch.color));
    if (dimmed_.count(item.swatch.index)) p.fillRect(item.rect, QColor(255, 255, 255, 150));
    if (item.swatch.override)
      p.fillRect(QRect(item.rect.topRight() - QPoint(3, 0), QSize(4, 4)), QColor(120, 80, 255));
    if (item.swatch.selected) {
      p.setPen(QPen(QColor(40, 110, 255), 2));
      p.drawRect(item.rect.adjusted(1, 1, -1, -1));
    }
  }
  // Drop targets are drawn after the swatches, so their dashed frames stay visible on occupied
  // cells.
  p.setPen(QPen(QColor(40, 110, 255), 2, Qt::DashLine));
  for (const auto& cell : highlighted_) p.drawRect(cellRect(cell).adjusted(1, 1, -1, -1));
  if (kind_ == Kind::Tray) {
    p.setPen(addEnabled_ ? QColor(90, 90, 90) : QColor(190, 190, 190));
    p.drawRect(addRect_.adjusted(0, 0, -1, -1));
    p.drawText(addRect_, Qt::AlignCenter, QStringLiteral("+"));
  }
}

void PaletteBoard::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  pressed_ = swatchAt(event->position().toPoint());
  dragging_ = false;
  // The add square (-1) never starts a drag, but it stays in `pressed_` so that the release can
  // act on it.
  if (event->button() != Qt::LeftButton || !pressed_ || *pressed_ < 0) return;
  const auto mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier);
  // With Shift, Ctrl or Meta held no drag begins, and the release only passes on a click with its
  // modifiers.
  if (!mods) {
    dragging_ = true;
    panel_.pressSwatch(*pressed_, event->globalPosition().toPoint(), event->modifiers());
  }
}

void PaletteBoard::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) panel_.dragTo(event->globalPosition().toPoint());
}

void PaletteBoard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The press is copied and reset first, so the early returns below leave no stale press behind.
  const auto pressed = pressed_;
  pressed_.reset();
  // The drop is reported even if the pointer never moved: a simple click reaches the panel as
  // pressSwatch, dropAt and then clickSwatch.
  if (dragging_) {
    dragging_ = false;
    panel_.dropAt(event->globalPosition().toPoint());
  }
  const auto released = swatchAt(event->position().toPoint());
  // It is a click only if press and release hit the same swatch; a drag that ends elsewhere stops
  // here.
  if (!pressed || released != pressed) return;
  if (*pressed == -1) {
    if (addEnabled_) panel_.addCurrentColor();
    return;
  }
  panel_.clickSwatch(*pressed, event->modifiers());
}

void PaletteBoard::mouseDoubleClickEvent(QMouseEvent* event) {
  auto index = swatchAt(event->position().toPoint());
  // Index 0 and the add square have no slot editor.
  if (event->button() == Qt::LeftButton && index && *index > 0) panel_.openSlotEditor(*index);
}

void PaletteBoard::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // In a grid, a swatch with index 0 falls through to the menu of its cell; in a tray it opens
  // nothing.
  if (auto index = swatchAt(event->pos()); index && *index > 0) {
    panel_.openSwatchMenu(*index, event->globalPos());
  } else if (auto cell = cellAt(event->pos())) {
    panel_.openCellMenu(*cell, event->globalPos());
  }
}

void PaletteBoard::keyPressEvent(QKeyEvent* event) {
  // Keys the panel doesn't take go to the base class, which lets them travel on to the parent
  // widget.
  if (!panel_.boardKey(*event)) QWidget::keyPressEvent(event);
}

// The swatches aren't widgets of their own, so the tooltip is looked up by the position under the
// pointer, and hidden over gaps or untitled swatches.
bool PaletteBoard::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    auto index = swatchAt(help->pos());
    QString text;
    if (index && *index == -1) text = addTitle_;
    for (const auto& item : items_) {
      if (index && item.swatch.index == *index) text = item.swatch.title;
    }
    if (text.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), text, this);
    return true;
  }
  return QWidget::event(event);
}

PaletteGhost::PaletteGhost(QWidget* window) : QWidget(window) {
  // Mouse events pass through the ghost to the widgets below it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void PaletteGhost::setColors(const std::vector<QString>& colors) {
  colors_ = colors;
  const int chips = std::min<int>(8, static_cast<int>(colors.size()));
  // At most 8 chips of 12 pixels are shown, and beyond that 28 more pixels hold the total count.
  // Three colours give a width of 40, ten give 96 + 28 + 4 = 128.
  resize(chips * 12 + (colors.size() > 8 ? 28 : 0) + 4, 16);
  update();
}

void PaletteGhost::follow(QPoint globalPos) {
  // The position is relative to the parent, so the ghost needs a parent widget. Raising it keeps
  // it above siblings created later.
  move(parentWidget()->mapFromGlobal(globalPos) + QPoint(10, 12));
  raise();
  show();
}

void PaletteGhost::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int chips = std::min<int>(8, static_cast<int>(colors_.size()));
  for (int i = 0; i < chips; ++i) paintSwatch(p, QRect(2 + i * 12, 2, 10, 12), colorOf(colors_[i]));
  if (colors_.size() > 8)
    p.drawText(QRect(2 + chips * 12, 0, 28, 16), Qt::AlignCenter, QString::number(colors_.size()));
}

}  // namespace zek
