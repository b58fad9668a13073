/*
 * Builds a modal that asks how a layered picture is to be imported and tells the answer through
 * signals. Some rows exist only when the preflight info calls for them, and modeChanged runs once
 * at the end of construction so that the fold box matches the starting mode. setColorCount comes
 * later, after an attempt has failed, and sets the flag that the next confirm sends along. Both
 * run again on a language change, because they fetch their texts directly and not through the
 * Wording object.
 */
#include "shell/dialogs/psd_import_dialog.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/dialogs/dialog_parts.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

PsdImportDialog::PsdImportDialog(QWidget* window, const strings::StringTable& strings,
                                 const std::string& name, const std::optional<PsdPreflight>& info)
    : Modal(window, ModalOptions{.title = QString::fromStdString(strings.text("dialog.psd.title")),
                                 .width = 440}),
      strings_(strings) {
  onDismiss = [this] { emit cancelled(); };
  Wording t(strings);
  t("dialog.psd.title");  // the title, given above, follows the language as the rest does
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(plainLabel(qtext(name)));
  if (info)
    column->addWidget(
        plainLabel(t.format("dialog.psd.info", {info->width, info->height, info->layerCount})));
  const auto choice = [&](const char* value, const char* label, const char* desc) {
    return ChoiceOption{value, t(label), t(desc)};
  };
  mode_ = new ChoiceRow(
      {choice("layers", "dialog.psd.modeLayers", "dialog.psd.modeLayersDesc"),
       choice("composite", "dialog.psd.modeComposite", "dialog.psd.modeCompositeDesc")},
      "layers");
  column->addWidget(labelledRow(t("dialog.psd.mode"), {mode_}));
  QObject::connect(mode_, &ChoiceRow::changed, mode_,
                   [this](const std::string&) { modeChanged(); });
  // With no info or a single frame fold_ stays null, so other code must test it before use.
  if (info && info->frameCount > 1) {
    fold_ = new QCheckBox(t("dialog.psd.fold"));
    fold_->setChecked(true);
    column->addWidget(fold_);
  }
  if (info && info->layerCount > kPsdWarnLayers)
    column->addWidget(plainLabel(t.format("dialog.psd.warnLayers", {info->layerCount})));
  if (info && std::max(info->width, info->height) > kPsdWarnSide)
    column->addWidget(plainLabel(t.format("dialog.psd.warnSize", {kPsdWarnSide})));
  colors_ = plainLabel({});
  colors_->setProperty("class", "error");
  colors_->hide();
  column->addWidget(colors_);
  setContent(body);
  const auto footer = addFooterButtons(*this, t("dialog.common.cancel"), t("dialog.psd.confirm"));
  cancel_ = footer.cancel;
  confirm_ = footer.confirm;
  QObject::connect(cancel_, &QPushButton::clicked, this, &PsdImportDialog::cancelled);
  QObject::connect(confirm_, &QPushButton::clicked, this, [this] {
    // Without a fold box the answer is true, the same as the box's starting state.
    const bool fold = fold_ ? fold_->isChecked() : true;
    emit confirmed(mode_->value(), fold, quantize_);
  });
  confirm_->setFocus(Qt::OtherFocusReason);
  modeChanged();
  t.keep(this);
  onLanguageChange(this, [this] {
    modeChanged();
    // Calling this before a count was reported would switch quantize_ on and show an error about 0
    // colours.
    if (quantize_) setColorCount(colorCount_);
  });
}

void PsdImportDialog::modeChanged() {
  if (!fold_) return;
  const bool layers = mode_->value() == "layers";
  // A box unticked in layers mode is still unticked after a change to composite and back, and
  // `confirmed` sends its value in either mode.
  fold_->setEnabled(layers);  // the value stays as it was
  fold_->setToolTip(
      qtext(strings_.text(layers ? "dialog.psd.foldHint" : "dialog.psd.foldLayersOnly")));
}

void PsdImportDialog::setColorCount(int count) {
  // Nothing sets this back to false, so every later confirm from this dialog asks for the
  // reduction too.
  quantize_ = true;
  colorCount_ = count;
  colors_->setText(qtext(strings_.format("dialog.psd.tooManyColors", {count})));
  colors_->show();
  confirm_->setText(qtext(strings_.text("dialog.psd.confirmQuantize")));
}

}  // namespace zek
