#include "shell/commands/text_commands.hpp"

#include <QApplication>

#include "ui/textfields/text_field_commands.hpp"

namespace zek {

QWidget* focusedTextField() {
  QWidget* focus = QApplication::focusWidget();
  return isTextField(focus) ? focus : nullptr;
}

void TextCommands::copyText() {
  copySelectedText(clipboard_, false);
}
void TextCommands::cutText() {
  copySelectedText(clipboard_, true);
}
void TextCommands::pasteText() {
  pasteClipboardText(clipboard_);
}
void TextCommands::selectAllText() {
  zek::selectAllText(QApplication::focusWidget());
}

}  // namespace zek
