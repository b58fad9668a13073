#include "formats/registry/document_formats.hpp"

#include <algorithm>
#include <stdexcept>

#include "formats/aseprite/aseprite_format.hpp"
#include "formats/gif/gif_format.hpp"
#include "formats/image/picture_format.hpp"
#include "formats/psd/psd_format.hpp"
#include "formats/registry/unread_format.hpp"
#include "formats/timelapse/timelapse_format.hpp"
#include "formats/zek/zek_format.hpp"

namespace zek {

namespace {

// One row per format, in the order the open dialog lists them. The export-only rows come
// last: a GIF opens as a picture, a sprite sheet is a PNG with its JSON beside it, the
// time-lapse MP4 is made from a recording; then the row of files File > Open does not read.
std::vector<DocumentFormat> formatRows() {
  return {zekFormat(), psdFormat(),         asepriteFormat(),       pictureFormat(),
          gifFormat(), spriteSheetFormat(), timelapseVideoFormat(), unreadFormat()};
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

// The first row that `wanted` accepts; the table always holds the editor's own file and a
// picture format, so a missing one is a fault of the table itself.
template <class Wanted>
const DocumentFormat& firstFormat(Wanted wanted) {
  for (const auto& format : documentFormats())
    if (wanted(format)) return format;
  throw std::logic_error("the format table lacks a row every build has");
}

}  // namespace

const std::vector<DocumentFormat>& documentFormats() {
  static const std::vector<DocumentFormat> formats = formatRows();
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
    if (std::find(format.openExtensions.begin(), format.openExtensions.end(), ext) !=
        format.openExtensions.end())
      return &format;
  return nullptr;
}

const DocumentFormat& documentFormatForPath(std::string_view path) {
  if (const DocumentFormat* format = formatForPath(path); format && format->opensAsDocument)
    return *format;
  return firstFormat([](const DocumentFormat& format) { return format.editorFile; });
}

const DocumentFormat& unreadFileFormat() {
  return firstFormat([](const DocumentFormat& format) { return format.id == "unread"; });
}

const DocumentFormat& pictureFormatForPath(std::string_view path) {
  if (const DocumentFormat* format = formatForPath(path); format && format->importsAsPicture)
    return *format;
  return firstFormat([](const DocumentFormat& format) { return format.importsAsPicture; });
}

std::vector<std::string> documentOpenExtensions() {
  std::vector<std::string> out;
  for (const auto& format : documentFormats())
    if (format.opensAsDocument)
      out.insert(out.end(), format.openExtensions.begin(), format.openExtensions.end());
  return out;
}

std::string documentOpenFilterName() {
  std::string name;
  for (const auto& format : documentFormats()) {
    if (!format.opensAsDocument) continue;
    if (!name.empty()) name += " / ";
    name += format.openFilterName;
  }
  return name;
}

}  // namespace zek
