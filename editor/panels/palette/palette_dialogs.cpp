// The panel's dialogs: Lospec import, colours from a picture, naming a colour, generating a
// ramp and colour cycling; and the preset row with its imports.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/color/okhsl.hpp"
#include "core/util/utf16.hpp"
#include "formats/palette/color_extraction.hpp"
#include "panels/palette/palette_panel.hpp"
#include "ui/palettes/palette_presets.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/qt_text.hpp"
#include "ui/widgets/slider.hpp"
#include "ui/widgets/stepper.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {

namespace {

// The returned widget has no parent yet; the layout it is added to takes it over. The stretch at
// the end keeps the swatches packed to the left.
QWidget* strip(const std::vector<std::string>& colors, int size, bool titled) {
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  for (const auto& c : colors) {
    auto* s = new SwatchButton(qs(c), size);
    if (titled) s->setToolTip(qs(c).toUpper());
    row->addWidget(s);
  }
  row->addStretch(1);
  return w;
}

// The message text stays empty because the given body serves as the dialog's content.
ConfirmDialog* dialogWith(QWidget* window, const QString& title, QWidget* body,
                          std::vector<ConfirmAction> actions) {
  auto* dialog = new ConfirmDialog(window, title, QString(), std::move(actions));
  dialog->setContent(body);
  return dialog;
}
}  // namespace

// Builds the dialog first and fills in the import step afterwards. The dialog stays open during
// the download and after an error, so the text can be corrected and sent again; a successful
// import closes it.
void PalettePanel::openLospecDialog() {
  Wording w(s_.strings);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  auto* hint = new QLabel(w("palette.lospecDialogHint"));
  hint->setWordWrap(true);
  column->addWidget(hint);
  auto* field = new QLineEdit;
  field->setObjectName("palette-lospec-input");
  field->setAccessibleName(w("palette.lospecTitle"));
  field->setPlaceholderText(qs(std::string(kLospecOrigin) + "/palette-list/…"));
  column->addWidget(field);
  auto* error = new QLabel;
  error->setObjectName("palette-lospec-error");
  error->setProperty("error", true);
  // The error can contain text from the download, so it is shown literally and not read as rich
  // text.
  error->setTextFormat(Qt::PlainText);
  error->setWordWrap(true);
  error->hide();
  column->addWidget(error);
  // The import step needs the dialog's button, but the button's action must be given before the
  // dialog exists. The shared function breaks this circle: the action calls through `run`, which
  // gets its body below. That body must not capture `run` itself, or the function would keep
  // itself alive.
  auto run = std::make_shared<std::function<void()>>();
  auto* dialog = dialogWith(
      window(), w("palette.lospecTitle"), body,
      {{w("palette.import"), ActionKind::Primary, false, [run] { (*run)(); }},
       {w("dialog.common.cancel"), ActionKind::Default, false, [this] { closeDialog(); }}});
  dialog->setObjectName("palette-lospec");
  w.keep(dialog);
  Button* importButton = dialog->buttons().front();
  // The answer can come after the dialog was closed, so the callback needs a pointer that turns
  // null with it.
  QPointer<QWidget> alive = dialog;
  *run = [this, field, error, importButton, alive] {
    // A blank text (only white space, U+FEFF included) starts nothing.
    if (trimSpaces(field->text().toStdString()).empty() || lospecBusy_) return;
    // Set before the download starts, since the answer may arrive within the call. The flag
    // belongs to the panel, so a dialog that is closed and opened again can't start a second
    // download while the first is pending.
    lospecBusy_ = true;
    error->hide();
    setKeyedText(importButton, "palette.lospecBusy", s_.strings);
    s_.shell.importLospec(field->text().toStdString(),
                          [this, error, importButton, alive](PaletteImportOutcome outcome) {
                            // Cleared before the check below; otherwise closing the dialog during
                            // a download would block later imports.
                            lospecBusy_ = false;
                            // The error label and the button are gone with the dialog, so nothing
                            // below may touch them then.
                            if (!alive) return;
                            setKeyedText(importButton, "palette.import", s_.strings);
                            if (outcome.error) {
                              error->setText(qs(*outcome.error));
                              error->show();
                              return;
                            }
                            closeDialog();
                            showNotice(tf("palette.imported", {outcome.title.value_or("")}), false);
                          });
  };
  // The dialog is the connection's context, so the connection and its share of `run` end with it.
  connect(field, &QLineEdit::returnPressed, dialog, [run] { (*run)(); });
  showDialog(dialog);
  field->setFocus();
}

// Picks a picture, counts its colours and opens the extraction dialog on the result. The panel may
// be gone when the picture arrives, hence the guarded pointer; no picture ends the import without
// a notice.
void PalettePanel::importImage() {
  QPointer<PalettePanel> self = this;
  s_.shell.pickImage([self](std::optional<PickedPicture> picture) {
    if (!self || !picture) return;
    // The picture is analysed once here, and the shared result serves each change of the colour
    // count in the dialog.
    auto stats = std::make_shared<ImageColorStats>(imageColorStats(picture->rgba));
    // A picture without opaque pixels has no colours to offer, so this is said in the notice line
    // and no dialog opens.
    if (stats->opaquePixels == 0) {
      self->showNotice(self->t("palette.extractEmpty"), true);
      return;
    }
    self->openExtractDialog(picture->name, stats);
  });
}

// The number of colours is kept in `extractCount_`, so the next dialog starts from the number last
// chosen.
void PalettePanel::openExtractDialog(const std::string& name,
                                     std::shared_ptr<const ImageColorStats> stats) {
  Wording w(s_.strings);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  auto* line = new QLabel;
  line->setObjectName("palette-extract-stats");
  line->setTextFormat(Qt::PlainText);
  column->addWidget(line);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(w("palette.extractCount")));
  auto* count = new Stepper(extractCount_, StepperOptions{.min = 2,
                                                          .max = 255,
                                                          .small = true,
                                                          .decrementLabel = w("common.decrease"),
                                                          .incrementLabel = w("common.increase")});
  count->setObjectName("palette-extract-count");
  countRow->addWidget(count);
  countRow->addStretch(1);
  column->addLayout(countRow);
  auto* preview = new QWidget;
  preview->setObjectName("palette-extract-preview");
  auto* previewBox = new QVBoxLayout(preview);
  previewBox->setContentsMargins(0, 0, 0, 0);
  column->addWidget(preview);
  // Shared between the preview and the import button, so that what is imported is exactly the list
  // last previewed.
  auto colors = std::make_shared<std::vector<std::string>>();
  auto recompute = [this, stats, line, previewBox, colors, name] {
    *colors = extractPaletteColors(*stats, extractCount_);
    const int distinct = static_cast<int>(stats->colors.size());
    // With 40 distinct colours and a count of 64 the first text is used; with a count of 16 the
    // second one also tells how many colours the reduction gave.
    line->setText(qs(distinct <= extractCount_
                         ? tf("palette.extractStatsAll", {name, distinct})
                         : tf("palette.extractStatsQuantized",
                              {name, distinct, static_cast<int>(colors->size())})));
    // Taking an item out of the layout deletes neither the item nor its widget, so both are
    // handled here before the new strip goes in.
    while (QLayoutItem* item = previewBox->takeAt(0)) {
      if (item->widget()) item->widget()->deleteLater();
      delete item;
    }
    previewBox->addWidget(strip(*colors, 12, true));
  };
  count->onChange = [this, count, recompute](double v) {
    // The count must be stored before recompute, which reads it from the member.
    extractCount_ = static_cast<int>(v);
    count->setValue(v);
    recompute();
  };
  // Fills the text and the preview before the dialog is shown.
  recompute();
  auto* dialog = dialogWith(
      window(), w("palette.extractTitle"), body,
      {{w("palette.import"), ActionKind::Primary, false,
        [this, colors, name] {
          // With no colours the button does nothing and the dialog stays open.
          if (colors->empty()) return;
          auto error = s_.document.paletteActions().importPalette(*colors);
          // Refused or not, the dialog closes and the outcome appears in the panel's notice line.
          closeDialog();
          if (error)
            showResult(error);
          else
            showNotice(tf("palette.imported", {name}), false);
        }},
       {w("dialog.common.cancel"), ActionKind::Default, false, [this] { closeDialog(); }}});
  dialog->setObjectName("palette-extract");
  w.keep(dialog);
  // The statistics line is a finished text with numbers in it, so it has to be put together again
  // when the language changes.
  onLanguageChange(dialog, recompute);
  showDialog(dialog);
}

// Opens the dialog only for an index from 1 up to the last colour; index 0 can't be named.
void PalettePanel::openNameDialog(int index) {
  auto& c = s_.document;
  if (index < 1 || index >= static_cast<int>((*c.view()->palette).size())) return;
  Wording w(s_.strings);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  auto* head = new QHBoxLayout;
  head->addWidget(new SwatchButton(qs((*c.view()->palette)[index]), 16));
  head->addWidget(new QLabel(qs(upper((*c.view()->palette)[index]))));
  head->addStretch(1);
  column->addLayout(head);
  auto* field = new QLineEdit;
  field->setObjectName("palette-name-input");
  field->setAccessibleName(w("palette.nameTitle"));
  field->setMaxLength(64);
  field->setPlaceholderText(w("palette.namePlaceholder"));
  // The list of names can be shorter than the palette, and an entry can be empty, so both are
  // checked before the field is filled.
  if (index < static_cast<int>(c.view()->paletteNames.size()) && c.view()->paletteNames[index])
    field->setText(qs(*c.view()->paletteNames[index]));
  column->addWidget(field);
  auto save = [this, field, index] {
    // The text is read before the dialog closes, because the field belongs to the dialog.
    const std::string text = field->text().toStdString();
    closeDialog();
    showResult(s_.document.paletteActions().setPaletteColorName(index, text));
  };
  auto* dialog = dialogWith(
      window(), w("palette.nameTitle"), body,
      {{w("palette.nameSave"), ActionKind::Primary, false, save},
       {w("dialog.common.cancel"), ActionKind::Default, false, [this] { closeDialog(); }}});
  dialog->setObjectName("palette-name");
  w.keep(dialog);
  // Enter in the field does the same as the save button.
  connect(field, &QLineEdit::returnPressed, dialog, save);
  showDialog(dialog);
  field->setFocus();
}

// Empties the preset box and fills it again: the trigger with the preset's name and size, its
// colours, and the four import buttons. It runs when the panel is built and again on a language
// change.
void PalettePanel::rebuildPresets() {
  while (QLayoutItem* item = presetBox_->layout()->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  const PalettePreset* chosen = nullptr;
  for (const auto& p : builtInPalettes()) {
    if (p.id == presetId_) chosen = &p;
  }
  // An id that matches no preset shows the first one, without changing `presetId_`. The built-in
  // list must therefore not be empty.
  if (!chosen) chosen = &builtInPalettes().front();
  auto* column = static_cast<QVBoxLayout*>(presetBox_->layout());
  auto* trigger = new QToolButton;
  trigger->setObjectName("palette-preset-trigger");
  setKeyedText(trigger, "palette.presetAria", s_.strings, TextRole::AccessibleName);
  trigger->setText(
      qs(tf("palette.presetOption", {chosen->name, static_cast<int>(chosen->colors.size())})));
  trigger->setPopupMode(QToolButton::InstantPopup);
  trigger->setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(trigger, &QToolButton::clicked, this, [this, trigger] { openPresetPicker(trigger); });
  column->addWidget(trigger);
  column->addWidget(strip(chosen->colors, 6, false));
  // Two by two, so the row fits the narrowest side panel.
  auto* buttons = new QGridLayout;
  // Each row holds the label key, the hint key and the action. A row without a hint gets no
  // tooltip.
  const std::tuple<const char*, const char*, std::function<void()>> kinds[] = {
      {"palette.import", "", [this] { importPreset(); }},
      {"palette.importFile", "palette.importFileHint", [this] { importFile(); }},
      {"palette.importLospec", "palette.importLospecHint", [this] { openLospecDialog(); }},
      {"palette.importImage", "palette.importImageHint", [this] { importImage(); }},
  };
  int place = 0;
  for (const auto& [label, hint, run] : kinds) {
    auto* b = new QToolButton;
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setKeyedText(b, label, s_.strings);
    // The label key becomes part of the object name, so "palette.importFile" gives
    // "palette-palette.importFile". Changing a key also changes the name by which the button is
    // found.
    b->setObjectName(qs(std::string("palette-") + label));
    if (*hint) setKeyedText(b, hint, s_.strings, TextRole::ToolTip);
    connect(b, &QToolButton::clicked, this, run);
    // Places 0 to 3 fill the grid row by row: (0,0), (0,1), (1,0), (1,1).
    buttons->addWidget(b, place / 2, place % 2);
    ++place;
  }
  column->addLayout(buttons);
}

// Imports the colours of the preset whose id is `presetId_`, and tells the outcome in the notice
// line.
void PalettePanel::importPreset() {
  for (const auto& p : builtInPalettes()) {
    if (p.id != presetId_) continue;
    if (auto error = s_.document.paletteActions().importPalette(p.colors))
      showResult(error);
    else
      showNotice(tf("palette.imported", {p.name}), false);
  }
}

// The shell picks and imports the file and only the outcome comes back, possibly after the panel
// is gone. No outcome shows nothing, and a missing title leaves the name in the notice blank.
void PalettePanel::importFile() {
  QPointer<PalettePanel> self = this;
  s_.shell.importFile([self](std::optional<PaletteImportOutcome> outcome) {
    if (!self || !outcome) return;
    if (outcome->error)
      self->showNotice(*outcome->error, true);
    else
      self->showNotice(self->tf("palette.imported", {outcome->title.value_or("")}), false);
  });
}

}  // namespace zek
