#pragma once
// What one file format is to the editor: its names in the file dialogs, its extensions, what it
// can read and write, and how File > Open goes on with it. Each format's folder makes its row
// (e.g. `psdFormat()` in formats/psd/psd_format.hpp); the table in document_formats.cpp lists
// the rows, and the dialogs, their filters, the file service and the open and import flows
// take everything from there.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/model/document.hpp"
#include "core/raster/rgba_image.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"
#include "formats/import/import_result.hpp"
#include "formats/psd/psd_import.hpp"

namespace zek {

struct FormatReadOptions {
  std::optional<QuantizeOptions> quantize;
  // The layered import's choices (layers or composite, the composite's name, folding), for a
  // format with a preflight; its quantize is the one above.
  PsdImportOptions psd;
};

// The string keys of what an import tells the user; an empty key falls back to the plain
// "could not load" notice.
struct FormatImportTexts {
  std::string title;        // the import's dialog and progress title
  std::string unsupported;  // an "unsupportedFormat" answer; {detail} is the reason
  std::string noComposite;  // a "noComposite" answer
  // The details of "unsupportedFormat" answers that are shown in the user's language: the
  // detail as the reader gives it (English, as the log shows it) and the key of its text. Any
  // other detail is shown as it is.
  std::vector<std::pair<std::string, std::string>> details;
};

struct DocumentFormat {
  std::string id;  // "zek", "psd", "aseprite", "image", "gif", "spritesheet", "mp4"
  // Its name in an open dialog's filter ("PSD"; the document filter joins them with " / ")
  // and in a save dialog's filter ("Photoshop").
  std::string openFilterName;
  std::string saveFilterName;
  // A failed export logs "Failed to export <exportName>: <error>" (the id when empty).
  std::string exportName;
  // Extensions in lower case, without the dot: those File > Open (or the picture import)
  // accepts, and those a save dialog offers, the first being the one it proposes
  // ("untitled.<first>").
  std::vector<std::string> openExtensions;
  std::vector<std::string> saveExtensions;
  bool opensAsDocument = false;   // File > Open makes a document of it
  bool importsAsPicture = false;  // the image import reads it as a picture
  // The editor's own file: File > Open parses its text, the tab keeps the path and Save
  // writes back to it. Any other document format opens as a new, unsaved tab through
  // readDocument.
  bool editorFile = false;
  FormatImportTexts importTexts;
  // The file's facts read without its pixels; a format that has one asks layers or composite
  // (and folding) in the layered import dialog before it reads, one without reads at once and
  // asks only whether to reduce too many colours.
  std::function<std::optional<PsdPreflight>(const Bytes&)> preflight;
  // Entry points; a format without one cannot do that.
  std::function<ImportResult(const Bytes&, const FormatReadOptions&)> readDocument;
  std::function<Result<RgbaImage>(std::span<const std::uint8_t>)> readPicture;
  // options: the format's own (PSD: {frameId, frames}; GIF: {frameIds, scale, delayMs,
  // bakeCycles}).
  std::function<Result<Bytes>(const Document&, const Json& options)> writeDocument;
};

}  // namespace zek
