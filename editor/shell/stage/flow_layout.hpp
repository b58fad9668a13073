#pragma once
// A row of widgets that wraps onto further rows when it is given less width than it wants,
// each row's items centred on the row. An item that is a flow itself takes the room of a row
// and wraps inside it. The bars over the stage lay their controls out with it, so that a
// narrow stage shows them all.
#include <QLayout>
#include <QList>

namespace zek {

class FlowLayout final : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent, int spacing);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // Everything on one row.
  QSize sizeHint() const override;
  // The widest item.
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Lays the items out in `rect` (moving them when `apply`), answering the height used.
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
};

}  // namespace zek
