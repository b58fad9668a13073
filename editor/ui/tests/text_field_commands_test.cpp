// Copy, Cut, Paste and Select All on the focused field, through the real clipboard.
#include "ui/textfields/text_field_commands.hpp"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include "ui/testing/qt_test_app.hpp"
#include "ui/textfields/text_clipboard.hpp"

namespace zek {
namespace {

// Gives each test a shown, active window and a clipboard holding "before", so a command that
// should leave the clipboard alone can be checked against that word.
struct TextFields : ::testing::Test {
  QApplication& app = testing::qtTestApp();  // before any widget member
  QWidget window;
  // The window owns this layout and, once they are added, the widgets in it, so the tests create
  // fields with new and do not delete them.
  QVBoxLayout* rows = new QVBoxLayout(&window);
  SystemTextClipboard clipboard;

  void SetUp() override {
    clipboard.writeClipboardText("before");
    window.show();
    // Keyboard focus belongs to the active window; without this the focus check in focus() could
    // fail.
    QApplication::setActiveWindow(&window);
  }
  template <class W>
  W* add(W* widget) {
    rows->addWidget(widget);
    widget->show();
    return widget;
  }
  // The commands look up the focused widget themselves instead of taking it as a parameter, so the
  // focus must really have arrived before one is called.
  void focus(QWidget* widget) {
    widget->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), widget);
  }
};

TEST_F(TextFields, CopyAndCutTakeTheSelectionAndCutIsUndoneByTheField) {
  auto* name = add(new QLineEdit("Hello world"));
  focus(name);
  // Start 6 and length 5 select "world".
  name->setSelection(6, 5);
  copySelectedText(clipboard, false);
  EXPECT_EQ(clipboard.readClipboardText(), "world");
  EXPECT_EQ(name->text(), "Hello world");

  // Resets the clipboard so that the "world" expected next can come only from the cut, not from
  // the copy above.
  clipboard.writeClipboardText("before");
  copySelectedText(clipboard, true);
  EXPECT_EQ(clipboard.readClipboardText(), "world");
  EXPECT_EQ(name->text(), "Hello ");
  name->undo();
  EXPECT_EQ(name->text(), "Hello world");
}

TEST_F(TextFields, CutWithOnlyACaretChangesNothing) {
  auto* name = add(new QLineEdit("Layer 1"));
  focus(name);
  // A caret without a selection gives empty selected text, so the command returns before it writes
  // to the clipboard or deletes anything.
  name->setCursorPosition(3);
  copySelectedText(clipboard, true);
  EXPECT_EQ(name->text(), "Layer 1");
  EXPECT_EQ(clipboard.readClipboardText(), "before");
}

TEST_F(TextFields, PasteReplacesTheSelectionAsTypedInput) {
  auto* name = add(new QLineEdit("Layer 1"));
  // Replacing "Layer" leaves " 1", two characters, so a limit of 8 has room for six more.
  // "Sky\nline" becomes "Skyline" without its line break and is then held to "Skylin".
  name->setMaxLength(8);
  focus(name);
  name->setSelection(0, 5);
  clipboard.writeClipboardText("Sky\nline");
  pasteClipboardText(clipboard);
  EXPECT_EQ(name->text(), "Skylin 1") << "line breaks dropped, then held to the field's length";
  name->undo();
  EXPECT_EQ(name->text(), "Layer 1");

  // With nothing to insert, the selected text must survive and stay selected, not be replaced by
  // an empty string.
  clipboard.writeClipboardText("");
  name->setSelection(0, 5);
  pasteClipboardText(clipboard);
  EXPECT_EQ(name->text(), "Layer 1") << "an empty clipboard inserts nothing";
  EXPECT_EQ(name->selectedText(), "Layer");
}

TEST_F(TextFields, EveryKindOfFieldTakesTheFourCommands) {
  auto* spin = add(new QSpinBox);
  // The range has to admit both 16 and the pasted 42, since the spin box validates what is entered
  // in its line edit.
  spin->setRange(0, 999);
  spin->setValue(16);
  auto* plain = add(new QPlainTextEdit("two\nlines"));
  auto* rich = add(new QTextEdit);
  rich->setPlainText("rich");
  auto* line = add(new QLineEdit("line"));
  const struct {
    QWidget* focusWidget;
    const char* content;
    const char* pasted;
    // The widget classes have different accessors for their text, so each case brings its own
    // reader.
    std::function<QString()> text;
  } cases[] = {
      {line, "line", "typed", [&] { return line->text(); }},
      {spin, "16", "42", [&] { return spin->text(); }},
      {plain, "two\nlines", "a\nb", [&] { return plain->toPlainText(); }},
      {rich, "rich", "a\nb", [&] { return rich->toPlainText(); }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(isTextField(c.focusWidget)) << c.content;
    focus(c.focusWidget);
    // Selecting everything first makes the copy return the whole content and lets the paste
    // replace it, so the final text equals the pasted text exactly.
    selectAllText(c.focusWidget);
    copySelectedText(clipboard, false);
    EXPECT_EQ(clipboard.readClipboardText(), c.content);
    clipboard.writeClipboardText(c.pasted);
    pasteClipboardText(clipboard);
    EXPECT_EQ(c.text(), c.pasted);
  }
  // A text edit's viewport is a separate child widget, but it counts as part of the field.
  EXPECT_TRUE(isTextField(plain->viewport()));
  EXPECT_FALSE(isTextField(add(new QPushButton("OK"))));
}

TEST_F(TextFields, AReadOnlyFieldCopiesButKeepsItsText) {
  auto* path = add(new QLineEdit("/home/user/sprite.zek"));
  path->setReadOnly(true);
  focus(path);
  path->selectAll();
  // Cut is requested, but on a read-only field it acts as a copy: the clipboard is written and the
  // removal skipped.
  copySelectedText(clipboard, true);
  EXPECT_EQ(clipboard.readClipboardText(), "/home/user/sprite.zek");
  EXPECT_EQ(path->text(), "/home/user/sprite.zek");
  clipboard.writeClipboardText("other");
  pasteClipboardText(clipboard);
  EXPECT_EQ(path->text(), "/home/user/sprite.zek");
}

TEST_F(TextFields, OutsideAFieldTheWindowsSelectedTextIsCopied) {
  auto* note = add(new QLabel("Saved to sprite.zek"));
  note->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* title = add(new QLabel("<b>Export</b> done"));
  title->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* button = add(new QPushButton("OK"));
  // A focused button is not a field, so the commands fall back to the selectable labels of its
  // window.
  focus(button);

  copySelectedText(clipboard, false);
  EXPECT_EQ(clipboard.readClipboardText(), "before") << "nothing selected, nothing copied";

  // "Saved to " is nine characters long, so start 9 and length 10 select "sprite.zek". The cut
  // that follows must leave the label's text whole.
  note->setSelection(9, 10);
  copySelectedText(clipboard, true);
  EXPECT_EQ(clipboard.readClipboardText(), "sprite.zek");
  EXPECT_EQ(note->text(), "Saved to sprite.zek");

  // The title's length has to be counted as shown: "Export done" has 11 characters, while its
  // markup source has 18.
  selectAllText(button);
  EXPECT_EQ(note->selectedText(), "Saved to sprite.zek");
  EXPECT_EQ(title->selectedText(), "Export done");
  copySelectedText(clipboard, false);
  EXPECT_EQ(clipboard.readClipboardText(), "Saved to sprite.zek\nExport done");
}

}  // namespace
}  // namespace zek
