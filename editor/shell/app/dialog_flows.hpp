#pragma once
// The shell's import, export and document flows and the dialogs they open. Each dialog is
// open while its record here exists; opening one again replaces it. The flows reach the
// editor only through the parts they are given and the shell's own calls of FlowShell
// (flow_parts.hpp), and never wait in place: a file dialog or a background job answers later,
// and the flow goes on then.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "file_service/file_actions.hpp"
#include "formats/import/import_result.hpp"
#include "formats/registry/document_format.hpp"
#include "shell/app/background_task.hpp"
#include "shell/app/flow_parts.hpp"

namespace zek {

enum class FlowDialog {
  PsdImport,
  ImageImport,
  ImportQuestion,
  ImportReport,
  CanvasSize,
  DocSettings,
  AutotileTemplate,
  TerrainLayer,
  GifCycle,
  PsdExport,
  Sequence,
  SpriteSheet,
  AutotileExport,
  SliceExport,
  Settings,
  About,
  Update,
};
inline constexpr std::size_t kFlowDialogCount = 17;

// The palette panel's answer to a palette file import.
struct PaletteImportAnswer {
  std::optional<std::string> title;
  std::optional<std::string> error;
};

// The last segment of a path.
std::string pathFileName(const std::string& path);

class DialogFlows {
 public:
  DialogFlows(QWidget& window, FlowParts parts, std::function<void(const std::string&)> log);
  ~DialogFlows();
  DialogFlows(const DialogFlows&) = delete;
  DialogFlows& operator=(const DialogFlows&) = delete;

  // Imports (flow_imports.cpp).
  void openImported(DocumentOpenResult opened);
  void importImage();
  void pasteImage();
  // The palette panel's file import (flow_palette.cpp): none when the dialog was cancelled,
  // an error when the file could not be read or imported, else the palette's title. Dropped
  // when the flows are gone before the file is read.
  void importPaletteFile(std::function<void(std::optional<PaletteImportAnswer>)> done);
  // Exports (flow_exports.cpp, flow_sheets.cpp).
  void exportPng();
  void exportVariants();
  void exportGif();
  void exportAse();
  void exportPsd();
  void openSequenceExport();
  void openSpriteSheetExport();
  void openAutotileExport();
  void openSliceExport();
  void exportOneSlice(const std::string& sliceId);
  void createSlice();
  void exportBrushPng(const std::string& brushId);
  void importBrushPng();
  // Document dialogs (flow_documents.cpp).
  void openCanvasSize();
  void openDocSettings();
  void openAutotileTemplate();
  void openTerrainLayer();

  // The settings dialog (flow_settings.cpp).
  void openSettings(const struct RunToggles& toggles);
  // About and the update check (flow_about.cpp).
  void openAbout();
  void openUpdate();

  // The open dialog of that kind, or null.
  QWidget* dialog(FlowDialog which) const;
  // An open dialog that holds the keyboard (imports, reports, canvas size, document settings).
  bool modalOpen() const;
  BackgroundTasks& tasks() { return tasks_; }
  // The GIF bytes encoded off the UI thread, taken by the file service's GIF export.
  std::optional<Result<Bytes>> takePreparedGif();
  int sliceExportScale() const { return sliceScale_; }

 private:
  void show(FlowDialog which, QWidget* dialog);
  void close(FlowDialog which);
  std::function<void()> closer(FlowDialog which);
  QString text(const char* key) const;
  // Imports.
  // A document format's import: through the layered import dialog when the format has a
  // preflight, else at once, asking only whether to reduce too many colours.
  void openLayeredImportDialog(const DocumentFormat& format, std::shared_ptr<const Bytes> bytes,
                               std::string path);
  void importLayered(const DocumentFormat& format, std::shared_ptr<const Bytes> bytes,
                     std::string path, FormatReadOptions options);
  void importDocument(const DocumentFormat& format, std::shared_ptr<const Bytes> bytes,
                      std::string path, bool quantize);
  void importFailed(const DocumentFormat& format, const std::string& path,
                    const ImportResult& result);
  void openImageDialog();
  void confirmImage(int width, int height, const std::string& dest, bool expand);
  void addReferenceFloat();
  void openImportedDocument(Document doc, const ImportReport& report);
  void showReport(const ImportReport& report);
  // Exports.
  std::string baseName() const;
  std::shared_ptr<const Document> exportSnapshot() const;
  void encodeGif(bool bake);
  void runSequence(const struct SequenceChoices& choices);
  void runSpriteSheet(const struct SheetPlan& plan);
  void runAutotile(const struct AutotileChoices& choices);
  void exportSlicesAtScale();
  void exported(const FileOutcome<std::string>& outcome);

  QWidget& window_;
  FlowParts parts_;
  std::function<void(const std::string&)> log_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::array<QPointer<QWidget>, kFlowDialogCount> dialogs_{};
  std::vector<QPointer<QWidget>> closing_;  // closed, their deletion still to come
  BackgroundTasks tasks_;
  std::optional<Result<Bytes>> preparedGif_;
  int sliceScale_ = 1;
};

}  // namespace zek
