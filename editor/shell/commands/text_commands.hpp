#pragma once
// The clipboard keys inside a focused text field: they act on its text through the text
// clipboard. The Edit menu's Copy, Cut, Paste and Select All run these while a text field has
// the focus.
class QWidget;

namespace zek {

class TextClipboard;

// The text field that has the keyboard focus; none when the focus is elsewhere.
QWidget* focusedTextField();

class TextCommands {
 public:
  explicit TextCommands(TextClipboard& clipboard) : clipboard_(clipboard) {}

  void copyText();
  void cutText();
  void pasteText();
  void selectAllText();

 private:
  TextClipboard& clipboard_;
};

}  // namespace zek
