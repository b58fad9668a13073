#pragma once
// The rows of a bar over the stage: a hint first, then a line of the bar's controls. The bar
// keeps inside the stage, its controls whole: the hint gives way first, cut short with "…"
// (all of it in its tooltip), and when too little of it would show beside the controls it
// takes a row of its own above them; controls that still do not fit wrap onto more rows.
#include <QLabel>
#include <QPointer>

class QLayout;

namespace zek {

// Placed again whenever what the bar shows asks for another size (a control shown or hidden,
// a text changed), once Qt has laid the bar's parts out.
class StageBarRows final : public QObject {
 public:
  // Lays the bar out; the controls go into `line()`, as children of `lineWidget()`.
  explicit StageBarRows(QWidget& bar);

  QLabel& hint() const { return *hint_; }
  QWidget& lineWidget() const { return *line_; }
  QLayout& line() const { return *lineLayout_; }
  // Sizes the bar to what it shows within the stage's width and centres it at `y`.
  void place(const QWidget& stage, int y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& bar_;
  QPointer<const QWidget> stage_;
  int y_ = 0;
  QLabel* hint_;
  QWidget* line_;
  QLayout* lineLayout_;
};

}  // namespace zek
