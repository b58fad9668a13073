// The PNG sequence and sprite sheet dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/export/export_names.hpp"
#include "shell/dialogs/export_dialogs.hpp"
#include "shell/dialogs/export_rows.hpp"
#include "shell/dialogs/field_numbers.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

QVBoxLayout* columnOf(QWidget* body) {
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  return column;
}

// Starts without text, which the dialog's refresh fills in; the object name lets the label be
// found among the dialog's children.
QLabel* namedLabel(const char* name) {
  auto* label = plainLabel({});
  label->setObjectName(name);
  return label;
}

}  // namespace

// Builds the dialog, wires it and returns it to the caller. The widgets themselves hold the state:
// `choices` reads them anew for each refresh and for the export, so there is no second copy to
// keep in step. `close` serves both dismissal and Cancel, while Export calls only `run`, so
// nothing here closes the dialog after an export.
Modal* openSequenceExportDialog(QWidget* window, const strings::StringTable& strings,
                                const ExportDialogInputs& inputs,
                                std::function<void(SequenceChoices)> run,
                                std::function<void()> close) {
  Wording t(strings);
  auto* dialog = new Modal(window, ModalOptions{.title = t("dialog.sequence.title"), .width = 400});
  dialog->onDismiss = close;
  auto* format =
      new ChoiceRow({{"png", t("dialog.sequence.formatPng"), {}}, {"gif", "GIF", {}}}, "png");
  format->setObjectName("format");
  QComboBox* range = rangeList(*inputs.doc, t("dialog.spriteSheet.allFrames"));
  ChoiceRow* scale = scaleRow(1);
  QLabel* result = namedLabel("result");
  auto* body = new QWidget;
  QVBoxLayout* column = columnOf(body);
  column->addWidget(labelledRow(t("dialog.sequence.format"), {format}));
  // The range list may be null; its row and its signal connection are then left out, and chosenTag
  // is handed the null pointer.
  if (range) column->addWidget(labelledRow(t("dialog.spriteSheet.range"), {range}));
  column->addWidget(labelledRow(t("dialog.spriteSheet.scale"), {scale}));
  column->addWidget(result);
  dialog->setContent(body);
  const auto footer =
      addFooterButtons(*dialog, t("dialog.common.cancel"), t("dialog.spriteSheet.export"));
  footer.confirm->setObjectName("export");
  // Taken out of `inputs` because that is only a reference, while the handlers below go on running
  // after this function has returned.
  const auto doc = inputs.doc;
  const std::string baseName = inputs.baseName;
  const auto choices = [=] {
    return SequenceChoices{format->value(), chosenTag(range), choiceNumber(scale)};
  };
  // The widget pointers are captured by value, but the string table by reference, so the table has
  // to outlive the dialog.
  const auto refresh = [=, &strings] {
    const SequenceChoices c = choices();
    const auto tagName = rangeTagName(*doc, c.tagId);
    const auto files = sequenceFileNames(*doc, {rangeFrameIds(*doc, c.tagId), tagName, baseName});
    std::string line;
    // The empty case must come first, since front() and back() need at least one entry. For PNG
    // the line gives the file count with the first and last name; for GIF it gives one file name
    // and the number of frames in it.
    if (files.empty())
      line = strings.text("dialog.spriteSheet.empty");
    else if (c.format == "png")
      line = strings.format("dialog.sequence.resultPng",
                            {files.size(), files.front().filename, files.back().filename});
    else
      line = strings.format("dialog.sequence.resultGif",
                            {gifFileName(baseName, tagName), files.size()});
    result->setText(qtext(line));
    // A range without frames leaves nothing to write, so Export is blocked until another range is
    // chosen.
    footer.confirm->setEnabled(!files.empty());
  };
  QObject::connect(format, &ChoiceRow::changed, format,
                   [refresh](const std::string&) { refresh(); });
  QObject::connect(scale, &ChoiceRow::changed, scale, [refresh](const std::string&) { refresh(); });
  // The signal carries the new index, but refresh takes no argument: Qt lets a functor accept
  // fewer arguments than the signal sends.
  if (range) QObject::connect(range, &QComboBox::currentIndexChanged, dialog, refresh);
  QObject::connect(footer.cancel, &QPushButton::clicked, dialog, close);
  QObject::connect(footer.confirm, &QPushButton::clicked, dialog,
                   [run, choices] { run(choices()); });
  // No signal has fired yet, so without this call the result line would stay blank until the first
  // change.
  refresh();
  onLanguageChange(dialog, refresh);
  t.keep(dialog);
  return dialog;
}

// Shows a live preview of a sheet and hands over the finished plan. Control runs in a circle: the
// widgets are gathered into SheetChoices, planSheet works out a SheetPlan, and refresh writes that
// plan back into the labels, the JSON row and the Export button. Preview and export both go
// through `plan`, so the size shown and the size exported come from the same calculation. As in
// the sequence dialog, only dismissal and Cancel call `close`.
Modal* openSpriteSheetDialog(QWidget* window, const strings::StringTable& strings,
                             const ExportDialogInputs& inputs, std::function<void(SheetPlan)> run,
                             std::function<void()> close) {
  Wording t(strings);
  auto* dialog =
      new Modal(window, ModalOptions{.title = t("dialog.spriteSheet.title"), .width = 460});
  dialog->onDismiss = close;
  QComboBox* range = rangeList(*inputs.doc, t("dialog.spriteSheet.allFrames"));
  auto* merge = new QCheckBox(t("dialog.spriteSheet.merge"));
  merge->setObjectName("merge");
  auto* layout = new ChoiceRow({{"rows", t("dialog.spriteSheet.layoutRows"), {}},
                                {"hstrip", t("dialog.spriteSheet.layoutHStrip"), {}},
                                {"vstrip", t("dialog.spriteSheet.layoutVStrip"), {}}},
                               "rows");
  layout->setObjectName("layout");
  auto* wrap = new ChoiceRow({{"auto", t("dialog.spriteSheet.wrapAuto"), {}},
                              {"columns", t("dialog.spriteSheet.wrapColumns"), {}},
                              {"maxWidth", t("dialog.spriteSheet.wrapWidth"), {}}},
                             "auto");
  wrap->setObjectName("wrap");
  // keepDigits also takes a second argument; the lambda leaves it at its default and gives the
  // field a filter with one parameter.
  const auto digits = [](const std::string& s) { return keepDigits(s); };
  QLineEdit* columns = numberField("4", digits);
  QLineEdit* maxWidth = numberField("2048", digits);
  columns->setObjectName("columns");
  maxWidth->setObjectName("maxWidth");
  ChoiceRow* spacing = spacingRow(0);
  ChoiceRow* scale = scaleRow(1);
  auto* json = new ChoiceRow({{"hash", "Hash", {}},
                              {"array", "Array", {}},
                              {"none", t("dialog.spriteSheet.jsonNone"), {}}},
                             "hash");
  json->setObjectName("json");
  QLabel* gridBroken = namedLabel("gridBroken");
  QLabel* result = namedLabel("result");
  QLabel* maxWidthUnit = plainLabel("px");
  maxWidthUnit->setObjectName("maxWidthUnit");
  QWidget* wrapRow =
      labelledRow(t("dialog.spriteSheet.wrap"), {wrap, columns, maxWidth, maxWidthUnit});

  auto* body = new QWidget;
  QVBoxLayout* column = columnOf(body);
  column->addWidget(plainLabel(t("dialog.spriteSheet.sourceSection")));
  if (range) column->addWidget(labelledRow(t("dialog.spriteSheet.range"), {range}));
  column->addWidget(merge);
  column->addWidget(plainLabel(t("dialog.spriteSheet.mergeNote")));
  column->addWidget(plainLabel(t("dialog.spriteSheet.layoutSection")));
  column->addWidget(labelledRow(t("dialog.spriteSheet.layout"), {layout}));
  column->addWidget(wrapRow);
  column->addWidget(labelledRow(t("dialog.spriteSheet.spacing"), {spacing, plainLabel("px")}));
  column->addWidget(labelledRow(t("dialog.spriteSheet.scale"), {scale}));
  column->addWidget(plainLabel(t("dialog.spriteSheet.outputSection")));
  column->addWidget(labelledRow(t("dialog.spriteSheet.json"), {json}));
  column->addWidget(gridBroken);
  column->addWidget(result);
  dialog->setContent(body);
  const auto footer =
      addFooterButtons(*dialog, t("dialog.common.cancel"), t("dialog.spriteSheet.export"));
  footer.confirm->setObjectName("export");

  const auto doc = inputs.doc;
  // The two number fields are passed on as raw text, so planSheet has to cope with an empty one.
  // Fields that are hidden at the moment are read as well.
  const auto plan = [=] {
    SheetChoices c;
    c.tagId = chosenTag(range);
    c.merge = merge->isChecked();
    c.layout = layout->value();
    c.wrap = wrap->value();
    c.columns = columns->text().toStdString();
    c.maxWidth = maxWidth->text().toStdString();
    c.spacing = choiceNumber(spacing);
    c.scale = choiceNumber(scale);
    c.json = json->value();
    return planSheet(*doc, c);
  };
  // The plan is made before any widget is changed, so everything set below describes the same set
  // of choices.
  const auto refresh = [=, &strings] {
    const SheetPlan p = plan();
    // Wrapping has a row only in the "rows" layout. Hiding the row or a field in it keeps the
    // contents, so they are back when the user returns to that layout.
    wrapRow->setVisible(layout->value() == "rows");
    columns->setVisible(wrap->value() == "columns");
    maxWidth->setVisible(wrap->value() == "maxWidth");
    maxWidthUnit->setVisible(wrap->value() == "maxWidth");  // the unit of that field only
    // This row is input and output at once: `plan` reads its value, and the value the plan settles
    // on is written back. A merged plan hides "none", so shownJson decides what is selected then.
    json->button("none")->setVisible(!p.merged);
    json->setValue(p.shownJson);
    gridBroken->setVisible(p.merged);
    // Counts the frames that got no cell of their own: 12 frames merged into 9 cells give 3. The
    // text is set even while the note is hidden, which does no harm as the note shows only for a
    // merged plan.
    gridBroken->setText(qtext(
        strings.format("dialog.spriteSheet.gridBrokenNote", {p.layout.frames - p.layout.cells})));
    result->setText(qtext(p.layout.cells == 0
                              ? strings.text("dialog.spriteSheet.empty")
                              : strings.format("dialog.spriteSheet.result",
                                               {p.layout.columns, p.layout.rows, p.layout.width,
                                                p.layout.height, p.layout.frames})));
    footer.confirm->setEnabled(p.layout.cells > 0);
  };
  for (ChoiceRow* row : {layout, wrap, spacing, scale, json})
    QObject::connect(row, &ChoiceRow::changed, row, [refresh](const std::string&) { refresh(); });
  QObject::connect(merge, &QCheckBox::toggled, dialog, refresh);
  // textChanged fires on each edit, so the preview follows the typing without waiting for Enter or
  // a loss of focus.
  for (QLineEdit* field : {columns, maxWidth})
    QObject::connect(field, &QLineEdit::textChanged, dialog, refresh);
  if (range) QObject::connect(range, &QComboBox::currentIndexChanged, dialog, refresh);
  QObject::connect(footer.cancel, &QPushButton::clicked, dialog, close);
  // The plan is worked out again at the click and not stored by refresh, so `run` gets the state
  // of the widgets at that moment.
  QObject::connect(footer.confirm, &QPushButton::clicked, dialog, [run, plan] { run(plan()); });
  refresh();
  // The result line and the grid note are formatted in refresh and not through Wording, so they
  // need this call to change language.
  onLanguageChange(dialog, refresh);
  t.keep(dialog);
  return dialog;
}

}  // namespace zek
