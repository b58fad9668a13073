/*
 * Carries out the editing commands on whatever widget has the focus. fieldOf turns that widget
 * into a Field, which hides the differences between the three Qt text classes, and the commands
 * then work through it. When there is no field, copying and selecting fall back to the selectable
 * labels of the window, while pasting does nothing. Nothing is stored between calls: focus and
 * selection are read afresh from Qt each time.
 */
#include "ui/textfields/text_field_commands.hpp"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "ui/textfields/text_clipboard.hpp"

namespace zek {
namespace {

// A field seen through the few operations the commands need.
struct Field {
  // fieldOf sets at most one of these pointers. The other members assume that one is set and end
  // at plain, so test the Field as a bool before calling them.
  QLineEdit* line = nullptr;
  QTextEdit* rich = nullptr;
  QPlainTextEdit* plain = nullptr;

  explicit operator bool() const { return line || rich || plain; }
  bool readOnly() const {
    return line ? line->isReadOnly() : rich ? rich->isReadOnly() : plain->isReadOnly();
  }
  QString selected() const {
    if (line) return line->selectedText();
    // Going through the fragment gives "\n" between paragraphs, where the cursor's own
    // selectedText() would give Unicode paragraph separators.
    return (rich ? rich->textCursor() : plain->textCursor()).selection().toPlainText();
  }
  void removeSelection() const {
    // Without a selection del() would delete the character after the caret, so callers must first
    // make sure that something is selected.
    if (line) return line->del();
    // The cursor is a copy, but an edit made through it changes the widget's document and joins
    // its undo history.
    auto cursor = rich ? rich->textCursor() : plain->textCursor();
    cursor.removeSelectedText();
  }
  void insert(QString text) const {
    if (line) {
      // A one-line field drops line breaks, as typing cannot enter them.
      text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
      return line->insert(text);
    }
    if (rich) return rich->insertPlainText(text);
    plain->insertPlainText(text);
  }
  void selectAll() const {
    if (line) return line->selectAll();
    if (rich) return rich->selectAll();
    plain->selectAll();
  }
};

// The field a widget belongs to: the widget itself, the line edit of a spin box or an
// editable combo box, or the text edit whose viewport it is.
Field fieldOf(const QWidget* widget) {
  if (!widget) return {};
  auto* w = const_cast<QWidget*>(widget);
  if (auto* line = qobject_cast<QLineEdit*>(w)) return {.line = line};
  if (auto* rich = qobject_cast<QTextEdit*>(w)) return {.rich = rich};
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return {.plain = plain};
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
    return {.line = spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)};
  // A combo box that is not editable has no line edit, so the pointer is null and the Field counts
  // as none.
  if (auto* combo = qobject_cast<QComboBox*>(w)) return {.line = combo->lineEdit()};
  // Comparing with viewport() keeps other children of a text edit, such as its scroll bars, from
  // passing as the field.
  if (QWidget* parent = w->parentWidget()) {
    if (auto* rich = qobject_cast<QTextEdit*>(parent); rich && rich->viewport() == w)
      return {.rich = rich};
    if (auto* plain = qobject_cast<QPlainTextEdit*>(parent); plain && plain->viewport() == w)
      return {.plain = plain};
  }
  return {};
}

QList<QLabel*> selectableLabels(QWidget* window) {
  QList<QLabel*> labels;
  if (!window) return labels;
  for (auto* label : window->findChildren<QLabel*>())
    if (label->textInteractionFlags() & Qt::TextSelectableByMouse) labels << label;
  return labels;
}

// The focused widget's window comes first, then the active window. The result may be null, which
// selectableLabels answers with an empty list.
QWidget* currentWindow() {
  if (QWidget* focus = QApplication::focusWidget()) return focus->window();
  return QApplication::activeWindow();
}

// Label selections count displayed characters, not markup, so the text is laid out in a document
// first: "<b>Export</b> done" gives 11.
int labelTextLength(const QLabel& label) {
  QTextDocument document;
  const bool rich = label.textFormat() == Qt::RichText ||
                    (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  if (rich) {
    document.setHtml(label.text());
  } else {
    document.setPlainText(label.text());
  }
  // The count includes the document's closing paragraph separator, so an empty label gives 1 - 1 =
  // 0.
  return document.characterCount() - 1;
}

}  // namespace

bool isTextField(const QWidget* widget) {
  return static_cast<bool>(fieldOf(widget));
}

void copySelectedText(TextClipboard& clipboard, bool cut) {
  if (const Field field = fieldOf(QApplication::focusWidget())) {
    const QString text = field.selected();
    // An empty selection leaves the clipboard as it was, and a focused field does not fall through
    // to the labels.
    if (text.isEmpty()) return;
    clipboard.writeClipboardText(text);
    if (cut && !field.readOnly()) field.removeSelection();
    return;
  }
  QStringList parts;
  for (auto* label : selectableLabels(currentWindow()))
    if (label->hasSelectedText()) parts << label->selectedText();
  const QString text = parts.join(QLatin1Char('\n'));
  if (!text.isEmpty()) clipboard.writeClipboardText(text);
}

void pasteClipboardText(TextClipboard& clipboard) {
  const Field field = fieldOf(QApplication::focusWidget());
  if (!field || field.readOnly()) return;
  const QString text = clipboard.readClipboardText();
  if (!text.isEmpty()) field.insert(text);
}

void selectAllText(QWidget* element) {
  if (const Field field = fieldOf(element)) return field.selectAll();
  // Without an element the current window is used.
  for (auto* label : selectableLabels(element ? element->window() : currentWindow()))
    label->setSelection(0, labelTextLength(*label));
}

}  // namespace zek
