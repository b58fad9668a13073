// The Edit and Select menus and their shortcuts on a text field of the main window.
#include <QLineEdit>
#include <QMenuBar>

#include "app_fixture.hpp"
#include "ui/textfields/text_clipboard.hpp"
#include "ui/widgets/style_sheet.hpp"
#include "ui/widgets/theme.hpp"

namespace zek::testing {
namespace {

TEST_F(AppTest, ClipboardCommandsActOnTheFocusedTextField) {
  // Bound away from the keys the field handles by itself, so only the shell can run them.
  start(R"({"ui.language": "en", "keymap.edit.selectAll": "Alt+F5",
            "keymap.edit.copy": "Alt+F6", "keymap.edit.paste": "Alt+F7"})");
  EXPECT_EQ(window.styleSheet(), style::widgetStyleSheet(panelThemeFor(&window)));
  auto* field = new QLineEdit("layer one", &window);
  window.show();
  QApplication::setActiveWindow(&window);
  field->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), field);
  SystemTextClipboard clipboard;
  clipboard.writeClipboardText("before");

  field->setCursorPosition(3);
  press(*field, Qt::Key_F5, Qt::AltModifier);
  EXPECT_EQ(field->selectedText(), "layer one");
  press(*field, Qt::Key_F6, Qt::AltModifier);
  EXPECT_EQ(clipboard.readClipboardText(), "layer one");

  clipboard.writeClipboardText(" copy");
  field->setCursorPosition(field->text().size());
  press(*field, Qt::Key_F7, Qt::AltModifier);
  EXPECT_EQ(field->text(), "layer one copy");
  field->undo();
  EXPECT_EQ(field->text(), "layer one");

  // The menus: Select All, then Cut removes the text and the field's undo brings it back.
  QAction* selectAll = menuItem(window, "Select", "Select All");
  QAction* cut = menuItem(window, "Edit", "Cut");
  QAction* copy = menuItem(window, "Edit", "Copy");
  ASSERT_TRUE(selectAll && cut && copy && menuItem(window, "Edit", "Paste"));
  EXPECT_EQ(copy->text(), "Copy\tAlt+F6");
  selectAll->trigger();
  clipboard.writeClipboardText("before");
  cut->trigger();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(clipboard.readClipboardText(), "layer one");
  field->undo();
  EXPECT_EQ(field->text(), "layer one");

  // Without a focused field the commands leave the clipboard and the field alone.
  field->selectAll();
  field->clearFocus();
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  clipboard.writeClipboardText("kept");
  copy->trigger();
  cut->trigger();
  EXPECT_EQ(clipboard.readClipboardText(), "kept");
  EXPECT_EQ(field->text(), "layer one");
}

}  // namespace
}  // namespace zek::testing
