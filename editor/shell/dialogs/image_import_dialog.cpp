/*
 * Shows a picture about to be imported and collects how it should come in. The constructor builds
 * the rows and picks starting values from the pixels; after that each change runs refresh, which
 * recomputes the size line and shows or hides rows from the current choices. The widgets
 * themselves hold the state, so resultSize, refresh and confirm all read them afresh. The answer
 * leaves only through the confirmed and cancelled signals.
 */
#include "shell/dialogs/image_import_dialog.hpp"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include "formats/import/import_result.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

constexpr int kPreviewSide = 160;

QLabel* previewOf(const RgbaImage& picture, const QString& alt) {
  auto* label = new QLabel;
  label->setAccessibleName(alt);
  label->setAlignment(Qt::AlignCenter);
  if (picture.width > 0 && picture.height > 0) {
    // QImage wraps the picture's bytes without copying them, with rows of width × 4 bytes, so the
    // buffer must stay alive until the pixmap is made.
    const QImage image(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                       QImage::Format_RGBA8888);
    // The fast transformation does not blend neighbouring pixels, so enlarged pixel art keeps hard
    // edges in the preview.
    label->setPixmap(QPixmap::fromImage(
        image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::FastTransformation)));
  }
  return label;
}

}  // namespace

// The picture is a reference used only while the constructor runs; just its size is kept, so the
// caller may release it afterwards. The sizes are set in the initializer list because
// buildEditRows already needs them.
ImageImportDialog::ImageImportDialog(QWidget* window, const strings::StringTable& strings,
                                     ImageImportInputs inputs)
    : Modal(window,
            ModalOptions{.title = qtext(strings.text("dialog.import.title")), .width = 500}),
      strings_(strings),
      original_{inputs.picture.width, inputs.picture.height},
      canvas_(inputs.canvas) {
  onDismiss = [this] { emit cancelled(); };
  Wording t(strings_);
  t("dialog.import.title");  // the title, given above, follows the language as the rest does
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(previewOf(inputs.picture, t("dialog.import.previewAlt")));
  const Bytes& rgba = inputs.picture.rgba;
  intent_ =
      new ChoiceRow({{"edit", t("dialog.import.intentEdit"), t("dialog.import.intentEditDesc")},
                     {"reference", t("dialog.import.intentRef"), t("dialog.import.intentRefDesc")}},
                    suggestImportIntent(rgba, original_.width, original_.height));
  column->addWidget(labelledRow(t("dialog.import.intent"), {intent_}));
  sizeLine_ = plainLabel({});
  column->addWidget(sizeLine_);
  column->addWidget(buildEditRows(t));
  // Must follow buildEditRows, which creates scale_. The starting scale depends on the upscale
  // factor detected in the pixels as well as on the picture and canvas sizes.
  scale_->setValue(initialImportScale(detectUpscaleFactor(rgba, original_.width, original_.height),
                                      original_, canvas_));
  setContent(body);
  const auto footer = addFooterButtons(*this, t("dialog.common.cancel"), t("dialog.import.confirm"),
                                       ButtonVariant::Primary);
  confirm_ = footer.confirm;
  QObject::connect(footer.cancel, &QPushButton::clicked, this, &ImageImportDialog::cancelled);
  QObject::connect(confirm_, &QPushButton::clicked, this, [this] { confirm(); });
  QObject::connect(intent_, &ChoiceRow::changed, intent_,
                   [this](const std::string&) { refresh(); });
  refresh();
  t.keep(this);
  // The size line is formatted straight from the string table in refresh, so it has to be rebuilt
  // when the language changes.
  onLanguageChange(this, [this] { refresh(); });
}

// Creates everything that applies only to editing inside one widget, so refresh can hide it all at
// once for a reference. It sets the row members that refresh reads, so it must run before the
// first refresh.
QWidget* ImageImportDialog::buildEditRows(Wording& t) {
  editRows_ = new QWidget;
  auto* column = new QVBoxLayout(editRows_);
  column->setContentsMargins(0, 0, 0, 0);
  std::vector<ChoiceOption> scales;
  for (const auto& scale : importScales()) {
    const std::string id = scale.id;
    const QString label = id == "original" ? t("dialog.import.scaleOriginal")
                          : id == "custom" ? t("dialog.import.scaleCustom")
                                           : qtext(id);
    scales.push_back({id, label, {}});
  }
  scale_ = new ChoiceRow(scales, "original");
  column->addWidget(labelledRow(t("dialog.import.scale"), {scale_}));
  // The custom fields start at the original size with a divisor of 8, not at the size of the scale
  // selected at the time.
  const PixelSize custom = scaledImportSize(original_, 8);
  width_ = numberField(QString::number(custom.width));
  height_ = numberField(QString::number(custom.height));
  lock_ = new QCheckBox(t("dialog.import.lockAspect"));
  lock_->setChecked(true);
  customRow_ = labelledRow(t("dialog.import.width"),
                           {width_, plainLabel(t("dialog.import.height")), height_, lock_});
  column->addWidget(customRow_);
  // textEdited fires only for the user's typing, not for setText. With the lock on, each field can
  // therefore set the other without the two handlers calling each other in a loop.
  QObject::connect(width_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (lock_->isChecked())
      height_->setText(
          QString::number(lockedHeightFor(importFieldValue(text.toStdString()), original_)));
    refresh();
  });
  QObject::connect(height_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (lock_->isChecked())
      width_->setText(
          QString::number(lockedWidthFor(importFieldValue(text.toStdString()), original_)));
    refresh();
  });
  dest_ = new ChoiceRow(
      {{"layer", t("dialog.import.destLayer"), {}}, {"tab", t("dialog.import.destTab"), {}}},
      "layer");
  column->addWidget(labelledRow(t("dialog.import.dest"), {dest_}));
  overflow_ = new ChoiceRow({{"expand", t("dialog.import.canvasExpand"), {}},
                             {"keep", t("dialog.import.canvasKeep"), {}}},
                            "expand");
  overflowBox_ = new QWidget;
  auto* overflow = new QVBoxLayout(overflowBox_);
  overflow->setContentsMargins(0, 0, 0, 0);
  overflow->addWidget(
      plainLabel(t.format("dialog.import.canvasOverflow", {canvas_.width, canvas_.height})));
  overflow->addWidget(overflow_);
  column->addWidget(overflowBox_);
  QObject::connect(scale_, &ChoiceRow::changed, scale_, [this](const std::string&) { refresh(); });
  QObject::connect(dest_, &ChoiceRow::changed, dest_, [this](const std::string&) { refresh(); });
  return editRows_;
}

// Custom takes the two fields as they stand, even when the lock is off and the proportions differ;
// the other scales divide the original size.
PixelSize ImageImportDialog::resultSize() const {
  if (scale_->value() == "custom")
    return {importFieldValue(width_->text().toStdString()),
            importFieldValue(height_->text().toStdString())};
  return scaledImportSize(original_, importScaleDivisor(scale_->value()));
}

void ImageImportDialog::refresh() {
  const bool edit = intent_->value() == "edit";
  const PixelSize result = resultSize();
  std::string line = strings_.format("dialog.import.original", {original_.width, original_.height});
  if (edit) line += " → " + std::to_string(result.width) + " × " + std::to_string(result.height);
  sizeLine_->setText(qtext(line));
  editRows_->setVisible(edit);
  customRow_->setVisible(scale_->value() == "custom");
  // One side beyond the canvas is enough: on a 64 × 64 canvas a result of 80 × 32 shows the
  // choice. A new tab has no canvas to overflow, so the question is dropped there.
  overflowBox_->setVisible(dest_->value() == "layer" &&
                           (result.width > canvas_.width || result.height > canvas_.height));
}

void ImageImportDialog::confirm() {
  // A reference keeps its original size whatever the hidden edit rows say, and never enlarges the
  // canvas.
  if (intent_->value() == "reference") {
    emit confirmed(original_.width, original_.height, "float", false);
    return;
  }
  const PixelSize result = resultSize();
  // The last argument repeats the overflow row even while that row is hidden, so with its default
  // it is true for a picture that fits or goes to a tab.
  emit confirmed(result.width, result.height, dest_->value(), overflow_->value() == "expand");
}

}  // namespace zek
