#pragma once
// The palette grid or the tray, painted as one widget (no widget per swatch): it lays out the
// swatches, paints them with their selection, override, drop and drag marks, and reports
// presses, clicks, double-clicks, menus and keys to the panel.
#include <QWidget>
#include <optional>
#include <set>
#include <vector>

#include "core/color/palette.hpp"

namespace zek {

class PalettePanel;

struct BoardSwatch {
  int index = 0;
  QString color;  // "#rrggbb", "#rrggbbaa"
  QString title;
  bool override = false;
  bool selected = false;
};

class PaletteBoard : public QWidget {
 public:
  enum class Kind { Grid, Tray };
  PaletteBoard(Kind kind, PalettePanel& panel, QWidget* parent = nullptr);

  // Grid: cols x rows cells, swatches at their cells. Tray: swatches in order, then the add
  // cell (disabled when `addEnabled` is false).
  void setGrid(int cols, int rows, std::vector<std::pair<PaletteCell, BoardSwatch>> swatches);
  void setTray(std::vector<BoardSwatch> swatches, bool addEnabled, const QString& addTitle);
  void setDragMarks(std::set<int> dimmed, std::vector<PaletteCell> highlighted,
                    bool boardHighlighted);

  Kind kind() const { return kind_; }
  // The cell under a point of this widget (grid), or none.
  std::optional<PaletteCell> cellAt(QPoint pos) const;
  // The swatch under a point, or none; the tray's add cell is -1.
  std::optional<int> swatchAt(QPoint pos) const;
  QRect swatchRect(int index) const;
  QRect cellRect(PaletteCell cell) const;
  const std::vector<PaletteCell>& highlighted() const { return highlighted_; }
  bool boardHighlighted() const { return boardHighlighted_; }
  int swatchCount() const { return static_cast<int>(items_.size()); }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void layoutItems();
  int cellSize(int width) const;
  int columnsFor(int width) const;

  struct Item {
    BoardSwatch swatch;
    std::optional<PaletteCell> cell;
    QRect rect;
  };
  Kind kind_;
  PalettePanel& panel_;
  int cols_ = 1, rows_ = 1;
  std::vector<Item> items_;
  bool addEnabled_ = true;
  QString addTitle_;
  QRect addRect_;
  std::set<int> dimmed_;
  std::vector<PaletteCell> highlighted_;
  bool boardHighlighted_ = false;
  std::optional<int> pressed_;
  bool dragging_ = false;
};

// The chips that follow the pointer during a visible drag.
class PaletteGhost : public QWidget {
 public:
  explicit PaletteGhost(QWidget* window);
  void setColors(const std::vector<QString>& colors);
  void follow(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QString> colors_;
};

}  // namespace zek
