#pragma once
// The file formats the editor reads and writes, in one table: each names its id, its
// extensions, what it can read and write, and its entry points. The file service's dialog
// filters and FileActions read it; a new format is one more row.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/raster/rgba_image.hpp"
#include "core/util/result.hpp"
#include "formats/import/import_result.hpp"
#include "formats/psd/psd_import.hpp"

namespace zek {

struct FormatReadOptions {
  std::optional<QuantizeOptions> quantize;
  PsdImportOptions psd;  // PSD only: mode, composite size and name, folding (quantize is above)
};

struct DocumentFormat {
  std::string id;  // "zek", "psd", "aseprite", "image", "gif", "spritesheet", "mp4"
  // Extensions in lower case, without the dot: those File > Open (or the picture import)
  // accepts, and those a save dialog offers, the first being the one it proposes.
  std::vector<std::string> openExtensions;
  std::vector<std::string> saveExtensions;
  bool opensAsDocument = false;  // File > Open makes a document of it
  bool importsAsPicture = false;  // the image import reads it as a picture
  // Entry points; a format without one cannot do that.
  std::function<ImportResult(const Bytes&, const FormatReadOptions&)> readDocument;
  std::function<Result<RgbaImage>(std::span<const std::uint8_t>)> readPicture;
  // options: the format's own (PSD: {frameId, frames}).
  std::function<Result<Bytes>(const Document&, const nlohmann::ordered_json& options)> writeDocument;
};

// In the order the open dialog lists them.
const std::vector<DocumentFormat>& documentFormats();
// The format of that id, or none.
const DocumentFormat* findDocumentFormat(std::string_view id);
// The format whose open extensions hold the path's last extension (any letter case).
const DocumentFormat* formatForPath(std::string_view path);
// Every open extension of the formats that open as documents, in table order.
std::vector<std::string> documentOpenExtensions();

}  // namespace zek
