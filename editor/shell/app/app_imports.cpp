// Opening PSD and Aseprite files: their format's reader makes the document, which opens in a
// new tab without a path; the report of what was converted follows in a dialog.

#include <QMainWindow>

#include "formats/import/import_report.hpp"
#include "formats/registry/document_formats.hpp"
#include "shell/app/app.hpp"
#include "shell/app/import_report_text.hpp"
#include "shell/strings/string_table.hpp"
#include "shell/tabs/tab_editors.hpp"
#include "shell/widgets/confirm_dialog.hpp"

namespace zek {

namespace {

constexpr int kQuantizedColors = 255;

void closeDialog(QPointer<ConfirmDialog>& dialog) {
  if (!dialog) return;
  dialog->hide();
  dialog->deleteLater();
}

}  // namespace

void App::importDocument(const DocumentFormat& format, Bytes bytes, std::string path,
                         std::optional<QuantizeOptions> quantize) {
  FormatReadOptions options;
  options.quantize = quantize;
  options.psd.compositeName = strings_->text("dialog.psd.compositeLayerName");
  ImportResult result = format.readDocument(bytes, options);
  if (result.error == import::kTooManyColors && !quantize) {
    const int colors = result.colorCount.value_or(0);
    auto shared = std::make_shared<Bytes>(std::move(bytes));
    auto reduce = [this, alive = alive_, &format, shared, path] {
      if (!*alive) return;
      closeDialog(importQuestion_);
      importDocument(format, std::move(*shared), path, QuantizeOptions{kQuantizedColors});
    };
    auto cancel = [this, alive = alive_] {
      if (*alive) closeDialog(importQuestion_);
    };
    const char* title = format.id == "psd" ? "dialog.psd.title" : "dialog.ase.title";
    if (importQuestion_) delete importQuestion_.data();
    importQuestion_ = new ConfirmDialog(
        &window_, QString::fromStdString(strings_->text(title)),
        QString::fromStdString(strings_->format("dialog.psd.tooManyColors", {colors})),
        {{QString::fromStdString(strings_->text("dialog.common.cancel")), ActionKind::Default, false, cancel},
         {QString::fromStdString(strings_->text("dialog.psd.confirmQuantize")), ActionKind::Primary, true, reduce}});
    importQuestion_->onDismiss = cancel;
    importQuestion_->show();
    return;
  }
  if (!result.ok()) {
    log("Failed to load file: " + path + ": " + *result.error + (result.detail ? " (" + *result.detail + ")" : ""));
    if (result.error == import::kNoComposite)
      showNotice(strings_->text("notice.psdNoComposite"), NoticeKind::Error);
    else if (result.error == import::kUnsupportedFormat)
      showNotice(strings_->format("notice.psdUnsupported", {result.detail.value_or("")}), NoticeKind::Error);
    else
      showNotice(strings_->text("notice.fileLoadFailed"), NoticeKind::Error);
    return;
  }
  tabs_->openTab(editorFromDocument(std::move(result.doc)), std::nullopt);
  if (result.report.empty()) return;
  std::string body = strings_->text("dialog.importReport.body");
  for (const std::string& line : importReportLines(result.report, *strings_)) body += "\n" + line;
  auto close = [this, alive = alive_] {
    if (*alive) closeDialog(importReport_);
  };
  if (importReport_) delete importReport_.data();
  importReport_ = new ConfirmDialog(&window_, QString::fromStdString(strings_->text("dialog.importReport.title")),
                                    QString::fromStdString(body),
                                    {{QString::fromStdString(strings_->text("dialog.common.ok")), ActionKind::Primary, true, close}});
  importReport_->onDismiss = close;
  importReport_->show();
}

}  // namespace zek
