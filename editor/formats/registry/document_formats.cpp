#include "formats/registry/document_formats.hpp"

#include <algorithm>

#include "formats/aseprite/aseprite_export.hpp"
#include "formats/aseprite/aseprite_import.hpp"
#include "formats/gif/gif_export.hpp"
#include "formats/image/image_codec.hpp"
#include "formats/import/import_report.hpp"
#include "formats/psd/psd_export.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {

namespace {

ImportResult readZek(const Bytes& bytes, const FormatReadOptions&) {
  auto file = parseDocumentFileText(std::string(bytes.begin(), bytes.end()));
  if (!file) return import::parseFailed(file.error());
  auto doc = readDocumentFile(*file);
  if (!doc) return import::parseFailed(doc.error());
  ImportResult result;
  result.doc = std::move(*doc);
  return result;
}

Result<Bytes> writeZek(const Document& doc, const nlohmann::ordered_json&) {
  const std::string text = documentFileText(writeDocumentFile(doc));
  return Bytes(text.begin(), text.end());
}

ImportResult readPsdDocument(const Bytes& bytes, const FormatReadOptions& options) {
  PsdImportOptions psd = options.psd;
  psd.quantize = options.quantize;
  return importPsd(bytes, psd);
}

Result<Bytes> writePsdDocument(const Document& doc, const nlohmann::ordered_json& options) {
  PsdExportOptions psd;
  if (options.is_object()) {
    if (auto id = options.find("frameId"); id != options.end() && id->is_string()) psd.frameId = id->get<std::string>();
    if (auto frames = options.find("frames"); frames != options.end() && frames->is_string())
      psd.frames = frames->get<std::string>();
  }
  return encodePsd(doc, psd);
}

// GIF options: {frameIds, scale, delayMs, bakeCycles}, each optional.
Result<Bytes> writeGifDocument(const Document& doc, const nlohmann::ordered_json& options) {
  GifExportOptions gif;
  if (options.is_object()) {
    if (auto ids = options.find("frameIds"); ids != options.end() && ids->is_array()) {
      gif.frameIds.emplace();
      for (const auto& id : *ids)
        if (id.is_string()) gif.frameIds->push_back(id.get<std::string>());
    }
    if (auto scale = options.find("scale"); scale != options.end() && scale->is_number()) gif.scale = scale->get<double>();
    if (auto delay = options.find("delayMs"); delay != options.end() && delay->is_number()) gif.delayMs = delay->get<double>();
    if (auto bake = options.find("bakeCycles"); bake != options.end() && bake->is_boolean()) gif.bakeCycles = bake->get<bool>();
  }
  return encodeDocumentGif(doc, gif);
}

std::vector<DocumentFormat> table() {
  std::vector<DocumentFormat> formats;
  formats.push_back({"zek", {"zek", "vurle"}, {"zek"}, true, false, readZek, {}, writeZek});
  formats.push_back({"psd", {"psd"}, {"psd"}, true, false, readPsdDocument, {}, writePsdDocument});
  formats.push_back({"aseprite", {"ase", "aseprite"}, {"aseprite", "ase"}, true, false,
                     [](const Bytes& bytes, const FormatReadOptions& options) {
                       return importAseprite(bytes, options.quantize);
                     },
                     {}, [](const Document& doc, const nlohmann::ordered_json&) { return encodeAseprite(doc); }});
  formats.push_back({"image", {"png", "jpg", "jpeg", "gif", "webp"}, {"png"}, false, true, {},
                     [](std::span<const std::uint8_t> bytes) { return decodeImageBytes(bytes); }, {}});
  // Exports only. A GIF opens as a picture (above); a sprite sheet is a PNG with its JSON beside
  // it, built by the controller; the time-lapse MP4 is made from a recording, not a document.
  formats.push_back({"gif", {}, {"gif"}, false, false, {}, {}, writeGifDocument});
  formats.push_back({"spritesheet", {}, {"png"}, false, false, {}, {}, {}});
  formats.push_back({"mp4", {}, {"mp4"}, false, false, {}, {}, {}});
  return formats;
}

std::string lowerExtension(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  const auto dot = path.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot + 1));
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace

const std::vector<DocumentFormat>& documentFormats() {
  static const std::vector<DocumentFormat> formats = table();
  return formats;
}

const DocumentFormat* findDocumentFormat(std::string_view id) {
  for (const auto& format : documentFormats())
    if (format.id == id) return &format;
  return nullptr;
}

const DocumentFormat* formatForPath(std::string_view path) {
  const std::string ext = lowerExtension(path);
  for (const auto& format : documentFormats())
    if (std::find(format.openExtensions.begin(), format.openExtensions.end(), ext) != format.openExtensions.end())
      return &format;
  return nullptr;
}

std::vector<std::string> documentOpenExtensions() {
  std::vector<std::string> out;
  for (const auto& format : documentFormats())
    if (format.opensAsDocument) out.insert(out.end(), format.openExtensions.begin(), format.openExtensions.end());
  return out;
}

}  // namespace zek
