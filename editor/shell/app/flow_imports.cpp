// Documents and pictures coming in: a document format's file through the import its row asks
// for (the layered import dialog, or the question to reduce colours; read off the UI thread),
// pictures from a file or the clipboard through the image import dialog, and the report of what an
// import changed.
#include <QImage>

#include "controller/actions/layer_actions.hpp"
#include "controller/roles/flow_document.hpp"
#include "core/view/float_window_store.hpp"
#include "core/view/float_zoom.hpp"
#include "formats/import/import_report.hpp"
#include "formats/registry/document_formats.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/app/import_report_text.hpp"
#include "shell/app/open_refusals.hpp"
#include "shell/dialogs/dialog_parts.hpp"
#include "shell/dialogs/image_import_dialog.hpp"
#include "shell/dialogs/psd_import_dialog.hpp"
#include "shell/tabs/document_tabs.hpp"
#include "shell/tabs/tab_editors.hpp"
#include "shell/underlay/reference_pictures.hpp"
#include "ui/strings/string_table.hpp"
#include "ui/widgets/confirm_dialog.hpp"
#include "ui/widgets/keyed_text.hpp"

namespace zek {

namespace {

constexpr int kQuantizedColors = 255;

}  // namespace

void DialogFlows::openImported(DocumentOpenResult opened) {
  auto bytes = std::make_shared<const Bytes>(std::move(opened.bytes));
  const DocumentFormat& format = *opened.format;
  if (format.preflight) return openLayeredImportDialog(format, bytes, opened.path);
  importDocument(format, bytes, opened.path, false);
}

void DialogFlows::openLayeredImportDialog(const DocumentFormat& format,
                                          std::shared_ptr<const Bytes> bytes, std::string path) {
  auto* dialog =
      new PsdImportDialog(&window_, parts_.strings, pathFileName(path), format.preflight(*bytes));
  QObject::connect(dialog, &PsdImportDialog::cancelled, dialog, closer(FlowDialog::PsdImport));
  QObject::connect(dialog, &PsdImportDialog::confirmed, dialog,
                   [this, &format, bytes, path](const std::string& mode, bool fold, bool quantize) {
                     FormatReadOptions options;
                     options.psd.mode = mode;
                     if (quantize) options.quantize = QuantizeOptions{kQuantizedColors};
                     options.psd.compositeName =
                         parts_.strings.text("dialog.psd.compositeLayerName");
                     options.psd.foldExclusive = fold;
                     importLayered(format, bytes, path, std::move(options));
                   });
  show(FlowDialog::PsdImport, dialog);
}

void DialogFlows::importLayered(const DocumentFormat& format, std::shared_ptr<const Bytes> bytes,
                                std::string path, FormatReadOptions options) {
  tasks_.run<ImportResult>(
      qtext(parts_.strings.text(format.importTexts.title)), text("dialog.common.cancel"),
      [&format, bytes, options] { return format.readDocument(*bytes, options); },
      [this, &format, path](ImportResult result) {
        if (result.error == import::kTooManyColors) {
          // The dialog stays open; its next confirm reduces the colours.
          if (auto* dialog = dynamic_cast<PsdImportDialog*>(this->dialog(FlowDialog::PsdImport)))
            dialog->setColorCount(result.colorCount.value_or(0));
          return;
        }
        close(FlowDialog::PsdImport);
        if (!result.ok()) return importFailed(format, path, result);
        openImportedDocument(std::move(result.doc), result.report);
      });
}

void DialogFlows::importDocument(const DocumentFormat& format, std::shared_ptr<const Bytes> bytes,
                                 std::string path, bool quantize) {
  FormatReadOptions options;
  if (quantize) options.quantize = QuantizeOptions{kQuantizedColors};
  const QString title = qtext(parts_.strings.text(format.importTexts.title));
  tasks_.run<ImportResult>(
      title, text("dialog.common.cancel"),
      [&format, bytes, options] { return format.readDocument(*bytes, options); },
      [this, &format, bytes, path, quantize](ImportResult result) {
        if (result.error == import::kTooManyColors && !quantize) {
          Wording t(parts_.strings);
          auto* question = new ConfirmDialog(
              &window_, t(format.importTexts.title),
              t.format("dialog.psd.tooManyColors", {result.colorCount.value_or(0)}),
              {{t("dialog.common.cancel"), ActionKind::Default, false,
                closer(FlowDialog::ImportQuestion)},
               {t("dialog.psd.confirmQuantize"), ActionKind::Primary, true,
                [this, &format, bytes, path] {
                  close(FlowDialog::ImportQuestion);
                  importDocument(format, bytes, path, true);
                }}});
          question->onDismiss = closer(FlowDialog::ImportQuestion);
          t.keep(question);
          return show(FlowDialog::ImportQuestion, question);
        }
        if (!result.ok()) return importFailed(format, path, result);
        openImportedDocument(std::move(result.doc), result.report);
      });
}

// The console line, and the notice the format gives for the answer (else the reader's reason
// where the notice words it, or the plain "could not load").
void DialogFlows::importFailed(const DocumentFormat& format, const std::string& path,
                               const ImportResult& result) {
  log_("Failed to load file: " + path + ": " + *result.error +
       (result.detail ? " (" + *result.detail + ")" : ""));
  const auto& texts = format.importTexts;
  const auto& strings = parts_.strings;
  if (result.error == import::kNoComposite && !texts.noComposite.empty())
    return parts_.shell.showNotice(strings.text(texts.noComposite), NoticeKind::Error);
  if (result.error == import::kUnsupportedFormat && !texts.unsupported.empty()) {
    std::string detail = result.detail.value_or("");
    for (const auto& [given, key] : texts.details)
      if (given == detail) detail = strings.text(key);
    return parts_.shell.showNotice(strings.format(texts.unsupported, {detail}), NoticeKind::Error);
  }
  parts_.shell.showNotice(openRefusalNotice(result.detail.value_or(*result.error), strings),
                          NoticeKind::Error);
}

void DialogFlows::openImportedDocument(Document doc, const ImportReport& report) {
  parts_.tabs.openTab(editorFromDocument(std::move(doc)), std::nullopt);
  showReport(report);
}

void DialogFlows::showReport(const ImportReport& report) {
  if (report.empty()) return;
  Wording t(parts_.strings);
  const QString body = t.made([report](const strings::StringTable& s) {
    std::string body = s.text("dialog.importReport.body");
    for (const std::string& line : importReportLines(report, s)) body += "\n" + line;
    return qtext(body);
  });
  auto* dialog = new ConfirmDialog(
      &window_, t("dialog.importReport.title"), body,
      {{t("dialog.common.ok"), ActionKind::Primary, true, closer(FlowDialog::ImportReport)}});
  dialog->onDismiss = closer(FlowDialog::ImportReport);
  t.keep(dialog);
  show(FlowDialog::ImportReport, dialog);
}

void DialogFlows::importImage() {
  parts_.files.importImage([this, alive = alive_](FileStatus status) {
    if (!*alive) return;
    if (status.isDone()) return openImageDialog();
    if (status.isFailed())
      parts_.shell.showNotice(openRefusalNotice(status.error, parts_.strings), NoticeKind::Error);
  });
}

void DialogFlows::pasteImage() {
  parts_.files.pasteImage([this, alive = alive_](FileStatus status) {
    if (!*alive) return;
    if (status.isDone()) return openImageDialog();
    parts_.shell.showNotice(
        parts_.strings.text(status.isFailed() ? "notice.fileLoadFailed" : "notice.pasteNoImage"),
        status.isFailed() ? NoticeKind::Error : NoticeKind::Info);
  });
}

void DialogFlows::openImageDialog() {
  const auto& pending = parts_.files.pendingImport();
  if (!pending) return;
  const Document& doc = parts_.document.editor().doc();
  auto* dialog = new ImageImportDialog(&window_, parts_.strings,
                                       {pending->imageData, {doc.width, doc.height}});
  QObject::connect(dialog, &ImageImportDialog::confirmed, dialog,
                   [this](int width, int height, const std::string& dest, bool expand) {
                     confirmImage(width, height, dest, expand);
                   });
  QObject::connect(dialog, &ImageImportDialog::cancelled, dialog, [this] {
    parts_.files.cancelImport();
    close(FlowDialog::ImageImport);
  });
  show(FlowDialog::ImageImport, dialog);
}

void DialogFlows::confirmImage(int width, int height, const std::string& dest, bool expand) {
  close(FlowDialog::ImageImport);
  if (dest == "float") {
    addReferenceFloat();
    return parts_.files.cancelImport();
  }
  std::optional<ConfirmedImport> picture = parts_.files.confirmImport(width, height);
  if (!picture) return;
  if (dest == "tab") {
    // Colours beyond the palette's free slots are reduced, as for a layer, and reported.
    ImportNode node;
    node.name = picture->name;
    node.rgba = canvasPicture(picture->width, picture->height, std::move(picture->rgba));
    ImportBuildOptions options;
    options.quantize = QuantizeOptions{kQuantizedColors};
    ImportResult result =
        buildImportedDocument(picture->width, picture->height, {node}, std::move(options));
    if (!result.ok())
      return parts_.shell.showNotice(parts_.strings.text("notice.fileLoadFailed"),
                                     NoticeKind::Error);
    return openImportedDocument(std::move(result.doc), result.report);
  }
  const ImportLayerAnswer answer = parts_.layers.importImageAsLayer(
      picture->rgba, picture->width, picture->height, picture->name, expand);
  if (answer.refusal) return parts_.shell.showOpError(*answer.refusal);
  if (!answer.ok)
    return parts_.shell.showNotice(parts_.strings.text("notice.importPaletteFull"),
                                   NoticeKind::Error);
  if (answer.resizeError) parts_.shell.showOpError(fail(*answer.resizeError));
  if (answer.quantized)
    showReport({import::quantized(answer.quantized->from, answer.quantized->to)});
}

// The picture as a reference window of the active tab, its longer side at most 2048 px.
void DialogFlows::addReferenceFloat() {
  const auto& pending = parts_.files.pendingImport();
  if (!pending || pending->imageData.width <= 0) return;
  RgbaImage picture = downscalePicture(pending->imageData);
  const double zoom = defaultImageFloatZoom(picture.width, picture.height);
  const double stageWidth = window_.width() > 0 ? window_.width() : 800;
  const double x = std::max(0.0, stageWidth - picture.width * zoom - 24);
  parts_.floats.addImageFloat(parts_.tabs.activeTabId(), pending->name, std::move(picture), x, 16,
                              zoom);
}

}  // namespace zek
