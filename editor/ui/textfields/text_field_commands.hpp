#pragma once
// Copy, Cut, Paste and Select All for the focused text field, for the keyboard handler that
// routes the editor's own shortcuts there while a field has the focus. Text goes through the
// given clipboard; a field's own undo takes every change back.
//
// Text fields are line edits (also inside spin boxes and editable combo boxes) and plain or
// rich text edits. Outside a field, the window's text selection is what selectable labels
// have selected.
class QWidget;

namespace zek {

class TextClipboard;

// Whether the widget is a text field, or the part of one that holds the focus.
bool isTextField(const QWidget* widget);

// The focused field's selected text, or outside a field the window's selected text, goes to
// the clipboard when it is not empty; with `cut` a field's selection is then removed.
void copySelectedText(TextClipboard& clipboard, bool cut);
// Inserts the clipboard's text at the focused field's caret as typed input (replacing its
// selection); nothing for an empty clipboard or a read-only field.
void pasteClipboardText(TextClipboard& clipboard);
// A field selects its whole text; any other element, the whole text of its window.
void selectAllText(QWidget* element);

}  // namespace zek
