// The canvas size dialog and the autotile template dialog: two small questions with fields.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "shell/dialogs/dialog_parts.hpp"
#include "shell/dialogs/document_dialogs.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek {

ConfirmDialog* openCanvasSizeDialog(QWidget* window, const strings::StringTable& strings,
                                    PixelSize current, std::function<void(PixelSize)> apply,
                                    std::function<void()> close) {
  auto* width = numberField(QString::number(current.width));
  auto* height = numberField(QString::number(current.height));
  width->setObjectName("canvasWidth");
  height->setObjectName("canvasHeight");
  auto submit = [width, height, current, apply, close] {
    const auto answer = canvasSizeAnswer(width->text().toStdString(), height->text().toStdString(), current);
    if (answer.kind == CanvasSizeAnswer::Kind::Close) close();
    if (answer.kind == CanvasSizeAnswer::Kind::Apply) apply(answer.size);
  };
  auto* dialog = new ConfirmDialog(window, qtext(strings.text("dialog.canvasSize.title")), {},
                                   {{qtext(strings.text("dialog.common.cancel")), ActionKind::Default, false, close},
                                    {qtext(strings.text("dialog.common.apply")), ActionKind::Primary, false, submit}});
  dialog->onDismiss = close;
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  // The captions over their fields, and "×" between the two fields: "[32] × [32]".
  auto* sizes = new QGridLayout;
  sizes->setContentsMargins(0, 0, 0, 0);
  QLabel* widthCaption = plainLabel(qtext(strings.text("dialog.canvasSize.width")));
  QLabel* heightCaption = plainLabel(qtext(strings.text("dialog.canvasSize.height")));
  QLabel* times = plainLabel("×");
  times->setObjectName("canvasSizeTimes");
  widthCaption->setBuddy(width);
  heightCaption->setBuddy(height);
  sizes->addWidget(widthCaption, 0, 0);
  sizes->addWidget(heightCaption, 0, 2);
  sizes->addWidget(width, 1, 0);
  sizes->addWidget(times, 1, 1);
  sizes->addWidget(height, 1, 2);
  sizes->setColumnStretch(3, 1);
  column->addLayout(sizes);
  column->addWidget(plainLabel(qtext(strings.format("dialog.canvasSize.unit", {kMinCanvasSide, kMaxCanvasSide}))));
  dialog->setContent(body);
  QObject::connect(width, &QLineEdit::returnPressed, dialog, submit);
  QObject::connect(height, &QLineEdit::returnPressed, dialog, submit);
  width->setFocus(Qt::OtherFocusReason);
  width->selectAll();
  return dialog;
}

ConfirmDialog* openAutotileTemplateDialog(QWidget* window, const strings::StringTable& strings,
                                          std::function<void(int)> create, std::function<void()> close) {
  auto* stepper = new Stepper(16, StepperOptions{.min = kMinTemplateTile,
                                                 .max = kMaxTemplateTile,
                                                 .step = 2,
                                                 .unit = "px",
                                                 .decrementLabel = qtext(strings.text("dialog.autotileTemplate.tileDown")),
                                                 .incrementLabel = qtext(strings.text("dialog.autotileTemplate.tileUp"))});
  stepper->setObjectName("tile");
  auto* result = plainLabel({});
  const auto show = [result, &strings](int tile) {
    result->setText(qtext(strings.format("dialog.autotileTemplate.result", {2 * tile, 3 * tile, tile})));
  };
  show(16);
  stepper->onChange = [stepper, show](double value) {
    stepper->setValue(value);
    show(static_cast<int>(value));
  };
  auto* dialog = new ConfirmDialog(
      window, qtext(strings.text("dialog.autotileTemplate.title")), {},
      {{qtext(strings.text("dialog.common.cancel")), ActionKind::Default, false, close},
       {qtext(strings.text("dialog.autotileTemplate.create")), ActionKind::Primary, true,
        [stepper, create] { create(static_cast<int>(stepper->value())); }}});
  dialog->onDismiss = close;
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(labelledRow(qtext(strings.text("dialog.autotileTemplate.tile")), {stepper}));
  column->addWidget(result);
  column->addWidget(plainLabel(qtext(strings.text("dialog.autotileTemplate.hint"))));
  dialog->setContent(body);
  return dialog;
}

}  // namespace zek
