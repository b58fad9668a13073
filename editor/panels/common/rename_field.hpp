#pragma once
// The rename field of the panels: opens with the whole text selected; Enter or leaving it
// commits the trimmed text when it is not empty, Escape closes it without a change. The
// answer comes after the event that ended it, so the owner may remake its rows then.
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

namespace zek {

class RenameField : public QLineEdit {
 public:
  // `done` gets the trimmed, non-empty text to commit, or none (Escape, or an empty text).
  RenameField(const QString& text, std::function<void(std::optional<std::string>)> done,
              QWidget* parent = nullptr);
  // Focuses the field and selects everything, after the current event.
  void begin();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void finish(bool commit);
  std::function<void(std::optional<std::string>)> done_;
  bool finished_ = false;
};

}  // namespace zek
