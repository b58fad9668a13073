#pragma once
// A separator between panes that resizes them: it captures the pointer while dragged and
// reports the pointer's position in the window; a double click resets the size. It is drawn
// in the window's theme.
#include <QWidget>

namespace zek {

class PaneHandle : public QWidget {
  Q_OBJECT

 public:
  PaneHandle(Qt::Orientation orientation, QWidget* parent);

  bool dragging() const { return dragging_; }

 signals:
  // The pointer in window coordinates and the window's size, on every move of a drag.
  void dragged(QPoint pointer, QSize window);
  // A double click: the pane's own size again.
  void reset();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The theme's surface with a border line along the middle, in the accent while hovered or
  // dragged.
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool dragging_ = false;
  bool hovered_ = false;
};

}  // namespace zek
