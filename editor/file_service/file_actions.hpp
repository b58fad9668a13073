#pragma once
// The editor's file service: every save, open, import, paste and export that goes through a
// native file dialog or the clipboard. The shell creates one when it starts, in one call:
//
//   FileActions files(platform, {
//       .exportPngPixels = [&] { return controller.canvasActions().exportPngPixels(); },
//       .canvasSize = [&] { return CanvasSize{doc.width, doc.height}; },
//       .exportGifBytes = [&](bool bake) { return controller.exportGifBytes(bake); }});
//   // optional: .writers (in place of the format table's), .log (standard error otherwise)
//
// where `platform` is a std::shared_ptr<FilePlatform> (NativeFilePlatform on the desktop).
//
// Every operation answers once through its continuation and never throws: a cancelled
// dialog answers "cancelled" and logs nothing; a failure is logged as the operation's phrase
// ("Failed to save file:" …, file_log_phrases.hpp), a space and the error, and answers
// "failed" with the error so the shell can say so (and keep a tab dirty). The content of a
// save or export is taken when the operation is called, before any dialog waits. Pictures from
// files and the clipboard are size-checked before their pixels are decoded.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/canvas_size.hpp"
#include "core/model/document.hpp"
#include "core/raster/rgba_image.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"
#include "file_service/file_outcome.hpp"
#include "file_service/file_platform.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {

struct FileActionsInputs {
  // The active frame's RGBA picture at the canvas size.
  std::function<Bytes()> exportPngPixels;
  std::function<CanvasSize()> canvasSize;
  // GIF file bytes of the document, with colour cycling baked into frames or plain.
  std::function<Result<Bytes>(bool bakeCycles)> exportGifBytes;
  // Writers in place of the format table's, by format id; a format with neither cannot be
  // exported and says so.
  using DocumentWriter = std::function<Result<Bytes>(const Document&, const Json& options)>;
  std::map<std::string, DocumentWriter, std::less<>> writers;
  // One console line per failure; standard error when not given.
  std::function<void(const std::string&)> log;
};

struct DocumentFormat;

// A file chosen in File > Open and read by its format's row: the editor's own file parsed
// (`raw`, with `images` for its reader), any other format's bytes for its readDocument
// (`bytes`).
struct DocumentOpenResult {
  Bytes bytes;
  Json raw;  // the editor's own file: the parsed file object
  std::string path;
  const DocumentFormat* format = nullptr;  // the format's row in the format table
  ImageTexts images;                       // the editor's own file: its images set aside
};

struct PaletteFile {
  std::string filename;  // the full path
  std::string text;
};

// A picture waiting in the import dialog.
struct PendingImport {
  std::shared_ptr<const Bytes> imageUrl;  // the encoded picture, for the dialog's preview
  int originalWidth = 0;
  int originalHeight = 0;
  RgbaImage imageData;
  std::string name;
};

struct ConfirmedImport {
  int width = 0;
  int height = 0;
  Bytes rgba;
  std::string name;

  // The pixels as rows of colour texts ("transparent" for alpha 0), made when asked for: a
  // large import would otherwise hold one text per pixel beside its bytes.
  std::vector<std::vector<std::string>> pixels() const;
};

struct NamedImage {
  std::string name;
  RgbaImage image;
};

struct SheetExtra {
  std::string ext;  // appended to the sheet's base name, e.g. ".tres"
  std::string text;
};

// What the caller's sheet builder answers for the chosen image file name.
struct SheetBuild {
  Bytes rgba;
  int width = 0;
  int height = 0;
  Json json;
  std::vector<SheetExtra> extras;
};
using SheetBuilder = std::function<std::optional<SheetBuild>(const std::string& imageFileName)>;

struct SheetExportOptions {
  std::optional<std::string> suggestName;
  bool writeJson = false;
};

struct SliceFile {
  std::string filename;  // a plain file name inside the chosen folder
  Bytes rgba;
  int width = 0;
  int height = 0;
};

class FileActions {
 public:
  template <class T>
  using Done = std::function<void(T)>;

  FileActions(std::shared_ptr<FilePlatform> platform, FileActionsInputs inputs);
  ~FileActions();
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  // Documents. saveZek writes to `path` when given, else where the save dialog says; `extra`
  // members (the tab's floats) replace those of the same name. Answers the written path.
  void saveZek(const Document& doc, std::optional<std::string> path, std::string defaultName,
               Json extra, Done<FileOutcome<std::string>> done);
  // openDocumentFile: the row the extension names reads the file; a name no document format
  // takes is the editor's own file when its text is one, else the row of files the editor does
  // not read (`unreadFileFormat()`), whose import names their kind.
  void openDocumentFile(Done<FileOutcome<DocumentOpenResult>> done);
  void openPaletteFile(Done<FileOutcome<PaletteFile>> done);

  // Pictures. importImage and pasteImage set the pending import; pasteImage is cancelled
  // when the clipboard holds no picture (or names a file that is not one).
  void importImage(Done<FileStatus> done);
  void pasteImage(Done<FileStatus> done);
  void pickImageRgba(Done<FileOutcome<NamedImage>> done);
  // The pending picture scaled to width × height by nearest-neighbour sampling; none without
  // a pending import. Clears the pending import.
  std::optional<ConfirmedImport> confirmImport(int width, int height);
  void cancelImport();
  const std::optional<PendingImport>& pendingImport() const;

  // Whether Paste Image is offered: asked of the host when the service starts and on every
  // refresh (the shell calls it when the main window gains focus); an error counts as false.
  bool clipboardHasImage() const;
  void refreshClipboardHasImage(std::function<void()> changed = {});

  // Exports; each answers the written path unless said otherwise.
  // `defaultName` replaces the dialog's proposal ("untitled.png").
  void exportPng(std::string defaultName, Done<FileOutcome<std::string>> done);
  // Answers the number of files written; cancelled at once for an empty list.
  void exportSlicesToFolder(std::vector<SliceFile> files, Done<FileOutcome<int>> done);
  void exportSlicePng(SliceFile file, Done<FileOutcome<std::string>> done);
  // Answers the chosen file's name.
  void exportSpriteSheet(SheetBuilder build, SheetExportOptions options,
                         Done<FileOutcome<std::string>> done);
  // `defaultName` replaces the dialog's proposal ("untitled.gif").
  void exportGif(bool bakeCycles, std::string defaultName, Done<FileOutcome<std::string>> done);
  // The document in the format of that id, written by its row (`options` are the format's
  // own) to where its save dialog says; `defaultName` replaces the dialog's proposal.
  void exportDocument(const std::string& formatId, const Document& doc, Json options,
                      std::string defaultName, Done<FileOutcome<std::string>> done);
  // kind "mp4" or "gif".
  void exportTimelapseVideo(Bytes bytes, std::string kind, std::string defaultName,
                            Done<FileOutcome<std::string>> done);
  void exportBrushPng(std::string name, Bytes rgba, int width, int height,
                      Done<FileOutcome<std::string>> done);
  void openBrushPng(Done<FileOutcome<NamedImage>> done);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace zek
