#pragma once
// Pieces the import, export and document dialogs are built of: plain-text labels, labelled
// rows, a row of choice buttons of which one is pressed, and the small footer buttons.
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/widgets/button.hpp"

namespace zek {

namespace strings {
class StringTable;
}

QLabel* plainLabel(const QString& text, QWidget* parent = nullptr);
QString qtext(const std::string& text);
// A row: the label on the left, then the widgets.
QWidget* labelledRow(const QString& label, const std::vector<QWidget*>& widgets);
// A one-line field; `filter` rewrites every edit (digits only …) and `changed` follows it.
QLineEdit* numberField(const QString& text,
                       std::function<std::string(const std::string&)> filter = {});

struct ChoiceOption {
  std::string value;
  QString label;
  QString tooltip;
};

// Buttons of which exactly one is pressed; pressing another tells its value (`changed`).
// With `perLine`, the buttons go that many to a line (for long labels), else all on one.
class ChoiceRow : public QWidget {
  Q_OBJECT

 public:
  ChoiceRow(std::vector<ChoiceOption> options, const std::string& current, int perLine = 0,
            QWidget* parent = nullptr);
  const std::string& value() const { return value_; }
  void setValue(const std::string& value);
  Button* button(const std::string& value) const;

 signals:
  // A press chose this value (setValue tells nothing).
  void changed(const std::string& value);

 private:
  std::vector<std::pair<std::string, Button*>> buttons_;
  std::string value_;
};

// The footer's two buttons: cancel (secondary, small) and the dialog's confirm button.
struct FooterButtons {
  Button* cancel = nullptr;
  Button* confirm = nullptr;
};
FooterButtons addFooterButtons(class Modal& modal, const QString& cancel, const QString& confirm,
                               ButtonVariant confirmVariant = ButtonVariant::Ai);

// Every label's text of the widget, one per line (for tests and accessibility checks).
std::string labelTexts(const QWidget* widget);

}  // namespace zek
