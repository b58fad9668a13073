#pragma once
// One row of a side list: clicks, a double-click on the name (rename) and the right-click
// menu are handed to its owner; buttons inside the row keep their own presses.
#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui/widgets/context_menu.hpp"

class QHBoxLayout;
class QPushButton;

namespace zek {

class ListRow : public QWidget {
 public:
  explicit ListRow(QWidget* parent = nullptr);

  std::function<void(Qt::KeyboardModifiers)> onClick;
  std::function<std::vector<ContextMenuItem>()> menu;
  std::function<void()> onRename;

  QHBoxLayout* row() const { return row_; }
  // A name label whose double-click opens the rename field.
  QLabel* addName(const QString& name, const QString& title);
  QLabel* nameLabel() const { return name_; }
  void setSelected(bool selected);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHBoxLayout* row_;
  QLabel* name_ = nullptr;
  bool selected_ = false;
};

// A small icon button of a row or a list header.
QPushButton* rowButton(const char* icon, const QString& title, std::function<void()> run,
                       QWidget* parent);

// The header of a side list: its actions on the right.
QWidget* listHeader(const std::vector<QWidget*>& actions, QWidget* parent);

}  // namespace zek
