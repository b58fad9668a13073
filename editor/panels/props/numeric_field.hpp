#pragma once
// A labelled number field that takes small expressions ("+10", "*2", "150%"), steps with the
// arrow keys and scrubs while its label is dragged (one step per 4 px). Read-only fields show
// the label, the value and the unit.
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace zek {

struct NumericFieldOptions {
  QString label;
  QString unit;
  int precision = 0;
  double step = 1;
  QString title;
  QString ariaLabel;
};

class NumericField : public QWidget {
 public:
  NumericField(NumericFieldOptions options, QWidget* parent = nullptr);

  // The value's change, with `continuous` true while scrubbing.
  std::function<void(double value, bool continuous)> onCommit;
  std::function<void()> onScrubStart;

  void setValue(double value);
  double value() const { return value_; }
  void setReadOnly(bool readOnly);
  bool readOnly() const { return readOnly_; }
  void setApprox(bool approx);
  void setPercentBase(std::optional<double> base) { percentBase_ = base; }
  void setTitle(const QString& title);

  QLabel* label() const { return label_; }
  QLineEdit* field() const { return field_; }
  QLabel* valueLabel() const { return valueLabel_; }
  // The text shown while not editing.
  QString shownText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showValue();
  void commitText();
  bool handleKey(QKeyEvent* key);
  bool handleLabelMouse(QEvent* event);

  NumericFieldOptions options_;
  double value_ = 0;
  bool readOnly_ = false;
  bool approx_ = false;
  std::optional<double> percentBase_;
  bool editing_ = false;                         // an edit is pending
  bool handled_ = false;                         // Enter or Escape already dealt with the edit
  std::optional<std::pair<int, double>> scrub_;  // start x and value
  QLabel* label_;
  QLineEdit* field_;
  QLabel* valueLabel_;
  QLabel* unit_;
};

}  // namespace zek
