/*
 * Builds settings rows that write to the store as the user edits and can be redrawn from it. A
 * bound row follows one pattern: make the widget, define a `show` closure that reads the current
 * value, run it once, connect the user's edits to a write, and keep the closure in refreshers_ for
 * refresh(). A write may lead straight back to refresh() through a store subscriber, so the
 * closures block signals or leave a field alone while it is being typed in. The closures keep the
 * key pointers they are given, so those strings must outlive the controls.
 */
#include "shell/settings/settings_controls.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/util/json.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "shell/settings/settings_rules.hpp"
#include "ui/settings/settings_schema.hpp"
#include "ui/settings/settings_store.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {

namespace {

// A value that is not a string reads as empty text instead of throwing.
std::string textOf(const Json& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

// A field that shows the stored value except while the user types into it.
struct TypedField {
  QLineEdit* field;
  bool typing = false;
};

}  // namespace

SettingsControls::SettingsControls(SettingsStore& store, const strings::StringTable& strings,
                                   QVBoxLayout& page)
    : store_(store), strings_(strings), page_(page) {}

QString SettingsControls::tr(const char* key) const {
  return qtext(strings_.text(key));
}

void SettingsControls::section(const char* labelKey) {
  QLabel* head = plainLabel(tr(labelKey));
  head->setObjectName("section");
  head->setStyleSheet("font-weight: 600; margin-top: 8px;");
  page_.addWidget(head);
}

void SettingsControls::note(const char* key) {
  QLabel* label = plainLabel(tr(key));
  label->setObjectName("note");
  label->setProperty("muted", true);
  page_.addWidget(label);
}

void SettingsControls::row(const char* labelKey, QWidget* control) {
  auto* line = new QWidget;
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  QLabel* label = plainLabel(tr(labelKey));
  label->setMinimumWidth(200);
  layout->addWidget(label, 1);
  layout->addWidget(control);
  page_.addWidget(line);
}

void SettingsControls::choice(const char* key, const char* labelKey,
                              std::vector<ChoiceItem> items) {
  auto* box = new QComboBox;
  box->setObjectName(key);
  for (const auto& item : items) box->addItem(item.label, QString::fromStdString(item.value));
  const auto show = [this, box, key] {
    // A stored value that is not among the items gives -1, which leaves the box with nothing
    // selected.
    const int at = box->findData(QString::fromStdString(textOf(store_.setting(key))));
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(at);
  };
  show();
  // `activated` comes from a choice by the user, not from setCurrentIndex, so showing a value does
  // not write it back.
  QObject::connect(box, &QComboBox::activated, box, [this, box, key](int at) {
    store_.setSetting(key, box->itemData(at).toString().toStdString());
  });
  refreshers_.push_back(show);
  row(labelKey, box);
}

void SettingsControls::number(const char* key, const char* labelKey, int min, int max) {
  auto* field = new QLineEdit;
  field->setObjectName(key);
  field->setMaximumWidth(80);
  auto state = std::make_shared<TypedField>(TypedField{field});
  const auto show = [this, state, key] {
    // The write made while typing can trigger a refresh; without this test it would replace the
    // text under the cursor.
    if (state->typing) return;
    const Json& value = store_.setting(key);
    state->field->setText(value.is_number() ? QString::number(value.get<long long>()) : QString());
  };
  show();
  // A whole number inside the range is stored while typing; anything else waits for the
  // commit (Enter or leaving the field), which clamps it, so "5" on the way to "50" is kept.
  QObject::connect(field, &QLineEdit::textEdited, field,
                   [this, state, key, min, max](const QString& typed) {
                     state->typing = true;
                     // With a range of 10 to 64, typing 200 stores nothing at "2", stores 20 at
                     // "20" and nothing at "200"; Enter then clamps it to 64.
                     if (auto value = numberWhileTyping(typed.toStdString(), min, max))
                       store_.setSetting(key, *value);
                   });
  QObject::connect(field, &QLineEdit::editingFinished, field, [this, state, key, min, max, show] {
    // Enter and the later loss of focus both fire editingFinished; the flag lets only the first
    // one commit an edit.
    if (!state->typing) return;
    // Cleared before show(), which would otherwise return early and leave the unclamped or
    // unusable text in the field.
    state->typing = false;
    if (auto value = numberFieldValue(state->field->text().toStdString(), min, max))
      store_.setSetting(key, *value);
    show();
  });
  refreshers_.push_back(show);
  row(labelKey, field);
}

void SettingsControls::check(const char* key, const char* labelKey, const char* noteKey) {
  auto* box = new QCheckBox(tr(labelKey));
  box->setObjectName(key);
  const auto show = [this, box, key] {
    const QSignalBlocker quiet(box);
    // Compared as JSON, so a missing or non-boolean value shows as unchecked and does not throw.
    box->setChecked(store_.setting(key) == Json(true));
  };
  show();
  QObject::connect(box, &QCheckBox::toggled, box,
                   [this, key](bool on) { store_.setSetting(key, on); });
  refreshers_.push_back(show);
  page_.addWidget(box);
  if (noteKey) note(noteKey);
}

// The state lives outside the store: `on` reports it and `flip` changes it without being told a
// target. Either may be empty; without `on` the box stays unchecked.
void SettingsControls::toggle(const char* name, const char* labelKey, const char* noteKey,
                              std::function<bool()> on, std::function<void()> flip) {
  auto* box = new QCheckBox(tr(labelKey));
  box->setObjectName(name);
  const auto show = [box, on] {
    const QSignalBlocker quiet(box);
    box->setChecked(on && on());
  };
  show();
  QObject::connect(box, &QCheckBox::toggled, box, [flip, show](bool) {
    if (flip) flip();
    // Shows what `on` reports now, so a flip that had no effect puts the box back. The blocker in
    // `show` keeps that correction from firing `toggled` and flipping again.
    show();
  });
  refreshers_.push_back(show);
  page_.addWidget(box);
  note(noteKey);
}

void SettingsControls::text(const char* key, const char* labelKey) {
  auto* field = new QLineEdit;
  field->setObjectName(key);
  field->setInputMethodHints(Qt::ImhNoPredictiveText);
  const auto show = [this, field, key] {
    // setText clears the modified mark and typing sets it, so a refresh skips the field only while
    // it has focus and holds typed text.
    if (field->hasFocus() && field->isModified()) return;
    field->setText(QString::fromStdString(textOf(store_.setting(key))));
  };
  show();
  QObject::connect(field, &QLineEdit::textEdited, field, [this, key](const QString& typed) {
    store_.setSetting(key, typed.toStdString());
  });
  refreshers_.push_back(show);
  row(labelKey, field);
}

void SettingsControls::color(const char* key, const char* labelKey, bool canBeAuto) {
  auto* control = new QWidget;
  auto* layout = new QHBoxLayout(control);
  layout->setContentsMargins(0, 0, 0, 0);
  QCheckBox* autoBox = nullptr;
  if (canBeAuto) {
    autoBox = new QCheckBox(tr("settings.colorAuto"));
    autoBox->setObjectName(QString(key) + ".auto");
    layout->addWidget(autoBox);
  }
  auto* swatch = new SwatchButton;
  swatch->setObjectName(QString(key) + ".swatch");
  swatch->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(swatch);
  auto* field = new QLineEdit;
  field->setObjectName(key);
  field->setMaximumWidth(100);
  field->setInputMethodHints(Qt::ImhNoPredictiveText);
  layout->addWidget(field);
  auto state = std::make_shared<TypedField>(TypedField{field});
  // The swatch and the field show the resolved colour even when the stored value is "auto"; the
  // field is then disabled, so the colour can be read but not edited.
  const auto show = [this, state, swatch, autoBox, key] {
    const std::string stored = textOf(store_.setting(key));
    const QString resolved = QString::fromStdString(store_.resolvedColor(key));
    swatch->setColor(resolved);
    if (autoBox) {
      const QSignalBlocker quiet(autoBox);
      autoBox->setChecked(stored == "auto");
      state->field->setEnabled(stored != "auto");
    }
    if (!state->typing) state->field->setText(resolved);
  };
  show();
  // Unlike a number, a half-typed colour is not stored; typing only holds back refreshes of the
  // text.
  QObject::connect(field, &QLineEdit::textEdited, field,
                   [state](const QString&) { state->typing = true; });
  // Enter or leaving the field: a valid colour is stored; the typed text goes either way.
  QObject::connect(field, &QLineEdit::editingFinished, field, [this, state, key, show] {
    if (!state->typing) return;
    state->typing = false;
    // Text that is no valid colour stores nothing, and show() brings the resolved colour back.
    if (auto color = committedColorText(state->field->text().toStdString()))
      store_.setSetting(key, *color);
    show();
  });
  if (autoBox) {
    QObject::connect(autoBox, &QCheckBox::toggled, autoBox, [this, key](bool on) {
      // Unticking stores the colour that "auto" resolves to at that moment, so the visible colour
      // stays the same and becomes the starting point for editing.
      store_.setSetting(key, on ? std::string("auto") : store_.resolvedColor(key));
    });
  }
  refreshers_.push_back(show);
  row(labelKey, control);
}

// Runs in the order the rows were added. It replaces no widgets, so focus and half-typed fields
// survive.
void SettingsControls::refresh() {
  for (const auto& show : refreshers_) show();
}

}  // namespace zek
