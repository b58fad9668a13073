// The canvas size dialog and the autotile template dialog: two small questions with fields.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "shell/dialogs/dialog_parts.hpp"
#include "shell/dialogs/document_dialogs.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/keyed_text.hpp"
#include "ui/widgets/stepper.hpp"

namespace zek {

ConfirmDialog* openCanvasSizeDialog(QWidget* window, const strings::StringTable& strings,
                                    PixelSize current, std::function<void(PixelSize)> apply,
                                    std::function<void()> close) {
  Wording t(strings);
  auto* width = numberField(QString::number(current.width));
  auto* height = numberField(QString::number(current.height));
  width->setObjectName("canvasWidth");
  height->setObjectName("canvasHeight");
  auto submit = [width, height, current, apply, close] {
    const auto answer =
        canvasSizeAnswer(width->text().toStdString(), height->text().toStdString(), current);
    if (answer.kind == CanvasSizeAnswer::Kind::Close) close();
    if (answer.kind == CanvasSizeAnswer::Kind::Apply) apply(answer.size);
  };
  auto* dialog =
      new ConfirmDialog(window, t("dialog.canvasSize.title"), {},
                        {{t("dialog.common.cancel"), ActionKind::Default, false, close},
                         {t("dialog.common.apply"), ActionKind::Primary, false, submit}});
  dialog->onDismiss = close;
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  // The captions over their fields, and "×" between the two fields: "[32] × [32]".
  auto* sizes = new QGridLayout;
  sizes->setContentsMargins(0, 0, 0, 0);
  QLabel* widthCaption = plainLabel(t("dialog.canvasSize.width"));
  QLabel* heightCaption = plainLabel(t("dialog.canvasSize.height"));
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
  column->addWidget(
      plainLabel(t.format("dialog.canvasSize.unit", {kMinCanvasSide, kMaxCanvasSide})));
  dialog->setContent(body);
  QObject::connect(width, &QLineEdit::returnPressed, dialog, submit);
  QObject::connect(height, &QLineEdit::returnPressed, dialog, submit);
  t.keep(dialog);
  width->setFocus(Qt::OtherFocusReason);
  width->selectAll();
  return dialog;
}

ConfirmDialog* openAutotileTemplateDialog(QWidget* window, const strings::StringTable& strings,
                                          std::function<void(int)> create,
                                          std::function<void()> close) {
  Wording t(strings);
  auto* stepper =
      new Stepper(16, StepperOptions{.min = kMinTemplateTile,
                                     .max = kMaxTemplateTile,
                                     .step = 2,
                                     .unit = "px",
                                     .decrementLabel = t("dialog.autotileTemplate.tileDown"),
                                     .incrementLabel = t("dialog.autotileTemplate.tileUp")});
  stepper->setObjectName("tile");
  auto* result = plainLabel({});
  const auto show = [result, &strings](int tile) {
    result->setText(
        qtext(strings.format("dialog.autotileTemplate.result", {2 * tile, 3 * tile, tile})));
  };
  show(16);
  onLanguageChange(result, [show, stepper] { show(static_cast<int>(stepper->value())); });
  stepper->onChange = [stepper, show](double value) {
    stepper->setValue(value);
    show(static_cast<int>(value));
  };
  auto* dialog =
      new ConfirmDialog(window, t("dialog.autotileTemplate.title"), {},
                        {{t("dialog.common.cancel"), ActionKind::Default, false, close},
                         {t("dialog.autotileTemplate.create"), ActionKind::Primary, true,
                          [stepper, create] { create(static_cast<int>(stepper->value())); }}});
  dialog->onDismiss = close;
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(labelledRow(t("dialog.autotileTemplate.tile"), {stepper}));
  column->addWidget(result);
  column->addWidget(plainLabel(t("dialog.autotileTemplate.hint")));
  dialog->setContent(body);
  t.keep(dialog);
  return dialog;
}

}  // namespace zek
