// The autotile sheet dialog, with its live preview, and the slice export question.
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "shell/dialogs/export_dialogs.hpp"
#include "shell/dialogs/export_rows.hpp"
#include "ui/strings/error_localizer.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

QPixmap previewOf(const Document& doc, const EntityId& frameId, const AutotileChoices& choices,
                  int scale) {
  AutotileOptions options{choices.sliceId, frameId,       choices.spacing,
                          choices.scale,   "preview.png", {}};
  auto sheet = renderAutotileSheet(doc, options);
  if (!sheet) return {};
  const QImage image(sheet->rgba.data(), int(sheet->width), int(sheet->height),
                     int(sheet->width) * 4, QImage::Format_RGBA8888);
  return QPixmap::fromImage(image.scaled(int(sheet->width) * scale, int(sheet->height) * scale));
}

}  // namespace

Modal* openAutotileExportDialog(QWidget* window, const strings::StringTable& strings,
                                const ExportDialogInputs& inputs,
                                std::function<void(AutotileChoices)> run,
                                std::function<void()> close) {
  Wording t(strings);
  auto* dialog = new Modal(window, ModalOptions{.title = t("dialog.autotile.title")});
  dialog->onDismiss = close;
  const auto doc = inputs.doc;
  auto* source = new ChoiceRow({{"document", t("dialog.autotile.sourceDocument"), {}},
                                {"slice", t("dialog.autotile.sourceSlice"), {}}},
                               "document");
  source->setObjectName("source");
  auto* slice = new QComboBox;
  slice->setObjectName("slice");
  for (const Slice& s : doc->slices) slice->addItem(qtext(s.name), qtext(s.id));
  if (doc->slices.empty()) {
    source->button("slice")->setEnabled(false);
    source->button("slice")->setToolTip(t("dialog.autotile.noSlices"));
  }
  ChoiceRow* spacing = spacingRow(0);
  ChoiceRow* scale = scaleRow(1);
  auto* dest = new ChoiceRow({{"file", t("dialog.autotile.destFile"), {}},
                              {"godot", t("dialog.autotile.destGodot"), {}},
                              {"tiled", t("dialog.autotile.destTiled"), {}},
                              {"tab", t("dialog.autotile.destTab"), {}}},
                             "file", 2);
  dest->setObjectName("dest");
  auto* tooBig = plainLabel(t.format("dialog.autotile.destTabTooBig", {kMaxTabSheetSide}));
  auto* result = plainLabel({});
  result->setObjectName("result");
  auto* error = plainLabel({});
  error->setObjectName("error");
  error->setProperty("class", "error");
  auto* preview = new QLabel;
  preview->setObjectName("preview");
  preview->setAccessibleName(t("dialog.autotile.preview"));

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(labelledRow(t("dialog.autotile.source"), {source, slice}));
  column->addWidget(labelledRow(t("dialog.spriteSheet.spacing"), {spacing, plainLabel("px")}));
  column->addWidget(labelledRow(t("dialog.spriteSheet.scale"), {scale}));
  // The destinations' labels are long: two to a line, under their caption.
  column->addWidget(plainLabel(t("dialog.autotile.dest")));
  column->addWidget(dest);
  column->addWidget(tooBig);
  column->addWidget(result);
  column->addWidget(error);
  column->addWidget(preview);
  dialog->setContent(body);
  const auto footer =
      addFooterButtons(*dialog, t("dialog.common.cancel"), t("dialog.spriteSheet.export"));
  footer.confirm->setObjectName("export");

  const EntityId frameId = inputs.activeFrameId;
  const auto choices = [=] {
    AutotileChoices c;
    if (source->value() == "slice" && slice->currentIndex() >= 0)
      c.sliceId = slice->currentData().toString().toStdString();
    c.spacing = choiceNumber(spacing);
    c.scale = choiceNumber(scale);
    c.dest = dest->value();
    return c;
  };
  const auto refresh = [=, &strings] {
    AutotileChoices c = choices();
    const AutotilePlan plan = planAutotile(*doc, frameId, c);
    slice->setVisible(source->value() == "slice");
    dest->button("tab")->setEnabled(!plan.tabTooBig);
    tooBig->setVisible(plan.tabTooBig);
    result->setVisible(plan.valid);
    error->setVisible(!plan.valid);
    preview->setVisible(plan.valid);
    if (plan.valid) {
      const AutotileLayout& l = plan.layout;
      result->setText(qtext(strings.format("dialog.autotile.result",
                                           {l.tile, l.columns, l.rows, l.width, l.height})));
      preview->setPixmap(previewOf(*doc, frameId, c, plan.previewScale));
    } else {
      error->setText(qtext(strings::localizeAutotileError(plan.layout.refusal, strings)));
    }
    footer.confirm->setText(qtext(
        strings.text(plan.dest == "tab" ? "dialog.autotile.open" : "dialog.spriteSheet.export")));
    footer.confirm->setEnabled(plan.valid);
  };
  for (ChoiceRow* row : {source, spacing, scale, dest})
    QObject::connect(row, &ChoiceRow::changed, row, [refresh](const std::string&) { refresh(); });
  QObject::connect(slice, &QComboBox::currentIndexChanged, dialog, refresh);
  QObject::connect(footer.cancel, &QPushButton::clicked, dialog, close);
  QObject::connect(footer.confirm, &QPushButton::clicked, dialog, [=] {
    AutotileChoices c = choices();
    c.dest = planAutotile(*doc, frameId, c).dest;
    run(c);
  });
  refresh();
  onLanguageChange(dialog, refresh);
  t.keep(dialog);
  return dialog;
}

ConfirmDialog* openSliceExportDialog(QWidget* window, const strings::StringTable& strings,
                                     const SliceExportInputs& inputs,
                                     std::function<void(int)> setScale,
                                     std::function<void()> choose, std::function<void()> close) {
  Wording t(strings);
  std::vector<ConfirmAction> actions;
  if (!inputs.collision)
    actions.push_back({t("dialog.sliceExport.chooseFolder"), ActionKind::Primary, false, choose});
  actions.push_back({t("dialog.common.cancel"), ActionKind::Default, true, close});
  auto* dialog = new ConfirmDialog(window, t("dialog.sliceExport.title"), {}, std::move(actions));
  dialog->onDismiss = close;
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(plainLabel(inputs.collision
                                   ? t.format("notice.sliceExportCollision", {*inputs.collision})
                                   : t.format("dialog.sliceExport.body", {inputs.fileCount})));
  ChoiceRow* scale = scaleRow(inputs.scale);
  QObject::connect(scale, &ChoiceRow::changed, scale,
                   [setScale](const std::string& value) { setScale(std::stoi(value)); });
  column->addWidget(labelledRow(t("dialog.sliceExport.scale"), {scale}));
  if (!inputs.skipped.empty())
    column->addWidget(plainLabel(t.format("dialog.sliceExport.skipped", {inputs.skipped})));
  dialog->setContent(body);
  t.keep(dialog);
  return dialog;
}

}  // namespace zek
