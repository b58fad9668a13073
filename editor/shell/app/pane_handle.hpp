#pragma once
// A separator between panes that resizes them: it captures the pointer while dragged and
// reports the pointer's position in the window; a double click resets the size.
#include <QWidget>
#include <functional>

namespace zek {

class PaneHandle : public QWidget {
 public:
  PaneHandle(Qt::Orientation orientation, QWidget* parent);

  // The pointer in window coordinates and the window's size, on every move of a drag.
  std::function<void(QPoint pointer, QSize window)> onDrag;
  std::function<void()> onReset;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  bool dragging_ = false;
};

}  // namespace zek
