// The grid's keys, copy and paste, adding the current colour, replacing a slot and removing
// colours (with the question when pixels use them).
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/util/json.hpp"
#include "panels/palette/palette_panel.hpp"
#include "ui/keymap/qt_key_event.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/qt_text.hpp"
#include "ui/widgets/swatch_button.hpp"

namespace zek {

// Returns true only for a key it acted on: copy without targets, paste with an empty clipboard and
// delete without targets all give false.
bool PalettePanel::boardKey(const QKeyEvent& event) {
  const KeyEvent key = keyEventFromQt(event);
  const auto bound = [this, &key](KeymapCommand command) {
    return s_.shell.keyMatches(key, command);
  };
  const auto list = targets();
  if (bound(KeymapCommand::editCopy)) {
    if (list.empty()) return false;
    copyIndices(list);
    return true;
  }
  if (bound(KeymapCommand::editPaste)) {
    if (!PaletteColorClipboard::slot()) return false;
    paste();
    return true;
  }
  const int code = event.key();
  // The bindings come first, so a copy or paste bound to one of these keys wins over removal.
  if ((code == Qt::Key_Backspace || code == Qt::Key_Delete) && !list.empty()) {
    startDelete(list);
    return true;
  }
  return false;
}

void PalettePanel::copyIndices(const std::vector<int>& indices) {
  const auto& palette = (*s_.document.view()->palette);
  const auto& names = s_.document.view()->paletteNames;
  auto valid = palette_rules::validIndices(indices, static_cast<int>(palette.size()));
  // With no valid index the earlier clipboard is kept. Below, colours and names grow in step, so
  // each name stays at the same position as its colour.
  if (valid.empty()) return;
  PaletteColorClipboard clip;
  for (int i : valid) {
    clip.colors.push_back(palette[i]);
    clip.names.push_back(i < static_cast<int>(names.size()) ? names[i] : std::nullopt);
  }
  PaletteColorClipboard::slot() = clip;
  showNotice(tf("palette.copied", {static_cast<int>(valid.size())}), false);
}

void PalettePanel::paste() {
  const auto& clip = PaletteColorClipboard::slot();
  if (!clip) return;
  const auto copied = *clip;
  // Fresh colours are counted before the import, since afterwards the pasted ones might themselves
  // be found in the base palette. Five copied colours of which two are known give fresh = 3 and
  // the notice values 3 and 2.
  const auto& base = s_.document.view()->paletteBase;
  int fresh = 0;
  for (const auto& color : copied.colors) {
    const bool known = std::any_of(base.begin(), base.end(), [&](const std::string& b) {
      return palette_rules::sameColor(b, color);
    });
    if (!known) ++fresh;
  }
  Json names = Json::array();
  for (const auto& n : copied.names) names.push_back(n ? Json(*n) : Json(nullptr));
  if (auto error = s_.document.paletteActions().importPalette(copied.colors, names)) {
    showResult(error);
  } else if (fresh == 0) {
    showNotice(t("palette.pasteAllExisting"), true);
  } else {
    showNotice(tf("palette.pasted", {fresh, static_cast<int>(copied.colors.size()) - fresh}),
               false);
  }
}

void PalettePanel::addCurrentColor() {
  const std::string color = activeColor();
  if (color == "transparent") return;
  if (currentIndex()) {
    showNotice(t("palette.currentAlreadyIn"), true);
    return;
  }
  showResult(s_.document.paletteActions().addPaletteColor(color));
}

// Transparent, an index past the end and a colour equal to the slot's own are ignored silently.
// With an active variant only that variant's colour is set, without the duplicate test; otherwise
// a colour already in the palette is refused with a notice.
void PalettePanel::replaceWithCurrent(int index) {
  auto& c = s_.document;
  const std::string color = activeColor();
  if (color == "transparent" || index >= static_cast<int>((*c.view()->palette).size()) ||
      palette_rules::sameColor(color, (*c.view()->palette)[index]))
    return;
  if (c.view()->activeVariantId) {
    showResult(c.paletteActions().setVariantColor(*c.view()->activeVariantId, index, color));
    return;
  }
  if (palette_rules::currentIndexOf((*c.view()->palette), color)) {
    showNotice(t("palette.colorAlreadyIn"), true);
    return;
  }
  showResult(c.paletteActions().setPaletteColor(index, color));
}

void PalettePanel::startDelete(const std::vector<int>& requested) {
  auto& c = s_.document;
  std::vector<int> indices;
  for (int i :
       palette_rules::validIndices(requested, static_cast<int>((*c.view()->palette).size()))) {
    // A repeated index would add its pixels to the total twice.
    if (std::find(indices.begin(), indices.end(), i) == indices.end()) indices.push_back(i);
  }
  if (indices.empty()) return;
  long long usage = 0;
  for (int i : indices) usage += c.paletteActions().paletteUsage(i);
  // No pixel uses these slots, so they go without a question and onUsed is null.
  if (usage == 0) {
    finishDelete(indices, nullptr);
    return;
  }
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  auto* chips = new QHBoxLayout;
  for (int i : indices) chips->addWidget(new SwatchButton(qs((*c.view()->palette)[i]), 16));
  chips->addStretch(1);
  layout->addLayout(chips);
  const std::string before =
      indices.size() == 1
          ? tf("palette.removeUsedBefore", {upper((*c.view()->palette)[indices[0]])})
          : tf("palette.removeUsedManyBefore", {static_cast<int>(indices.size())});
  // The label is rich text, so each wording is escaped and only the bold tags act as markup.
  auto* text = new QLabel(qs(before).toHtmlEscaped() + "<b>" +
                          qs(tf("palette.removeUsedPixels", {usage})).toHtmlEscaped() + "</b>" +
                          qs(t("palette.removeUsedAfter")).toHtmlEscaped());
  text->setTextFormat(Qt::RichText);
  text->setWordWrap(true);
  layout->addWidget(text);
  std::vector<ConfirmAction> actions;
  const auto current = currentIndex();
  // Merging needs a current slot that survives the removal: with 4 current, removing 2 and 3
  // offers it, removing 4 does not. The lambdas copy indices because the local list is gone by the
  // time a button is pressed.
  if (current && std::find(indices.begin(), indices.end(), *current) == indices.end()) {
    const int target = *current;
    actions.push_back({qs(tf("palette.mergeTo", {upper(activeColor())})), ActionKind::Primary,
                       false, [this, indices, target] {
                         finishDelete(indices, {{"mergeTo", target}});
                       }});
  }
  actions.push_back({qs(t("palette.makeTransparent")), ActionKind::Danger, false,
                     [this, indices] { finishDelete(indices, "clear"); }});
  actions.push_back(
      {qs(t("dialog.common.cancel")), ActionKind::Default, true, [this] { closeDialog(); }});
  auto* dialog = new ConfirmDialog(window(), qs(t("palette.removeUsedTitle")), QString(),
                                   std::move(actions), FooterLayout::Stack);
  dialog->setObjectName("palette-remove-used");
  dialog->setContent(body);
  showDialog(dialog);
}

// When a dialog button leads here, indices is the list captured by that button's action;
// closeDialog uses deleteLater, so the dialog is not destroyed during this call. The selection is
// dropped because its numbers may mean other slots after a removal.
void PalettePanel::finishDelete(const std::vector<int>& indices, const Json& onUsed) {
  auto& c = s_.document;
  closeDialog();
  selection_ = {};
  showResult(indices.size() == 1 ? c.paletteActions().removePaletteColor(indices[0], onUsed)
                                 : c.paletteActions().removePaletteColors(indices, onUsed));
  refresh();
}

// One dialog at a time: the previous one is closed before dialog_ takes the new one. A dismissal
// handler already set on the dialog is kept.
void PalettePanel::showDialog(Modal* dialog) {
  closeDialog();
  dialog_ = dialog;
  if (!dialog->onDismiss) dialog->onDismiss = [this] { closeDialog(); };
  dialog->show();
  dialog->raise();
}

// The pointer is emptied at once though the widget goes later, so openDialog reports none straight
// away.
void PalettePanel::closeDialog() {
  if (dialog_) dialog_->deleteLater();
  dialog_ = nullptr;
}

}  // namespace zek
