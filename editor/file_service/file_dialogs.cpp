#include "file_service/file_dialogs.hpp"

#include <array>

#include "formats/registry/document_formats.hpp"

namespace zek {

namespace {

using Mode = FileDialogRequest::Mode;

// Extensions a row takes from the format table: every document format's open extensions, or
// one format's open or save extensions.
enum class From { Row, DocumentOpen, FormatOpen, FormatSave };

struct DialogRow {
  Mode mode;
  const char* filterName;  // none for a folder
  std::vector<std::string> extensions;
  const char* defaultName;
  From from = From::Row;
  const char* format = nullptr;
};

// In the order of FileDialogKind.
const std::array<DialogRow, 15>& rows() {
  static const std::array<DialogRow, 15> table = {{
      {Mode::Save, "Zek Editor File", {}, "untitled.zek", From::FormatSave, "zek"},
      {Mode::Open, "Zek Editor / PSD / Aseprite", {}, "", From::DocumentOpen},
      {Mode::Open, "Palette (.hex / .gpl)", {"hex", "gpl"}, ""},
      {Mode::Open, "Image", {}, "", From::FormatOpen, "image"},
      {Mode::Save, "PNG Image", {"png"}, "untitled.png"},
      {Mode::Folder, nullptr, {}, ""},
      {Mode::Save, "PNG Image", {"png"}, ""},
      {Mode::Save, "PNG Image", {}, "untitled.png", From::FormatSave, "spritesheet"},
      {Mode::Save, "Animated GIF", {}, "untitled.gif", From::FormatSave, "gif"},
      {Mode::Save, "Aseprite", {}, "untitled.aseprite", From::FormatSave, "aseprite"},
      {Mode::Save, "Photoshop", {}, "untitled.psd", From::FormatSave, "psd"},
      {Mode::Save, "MP4 Video", {}, "", From::FormatSave, "mp4"},
      {Mode::Save, "Animated GIF", {}, "", From::FormatSave, "gif"},
      {Mode::Save, "PNG Image", {"png"}, ""},
      {Mode::Open, "PNG Image", {"png"}, ""},
  }};
  return table;
}

}  // namespace

FileDialogRequest fileDialogRequest(FileDialogKind kind, const std::string& defaultName) {
  const DialogRow& row = rows()[static_cast<std::size_t>(kind)];
  FileDialogRequest request;
  request.mode = row.mode;
  std::vector<std::string> extensions = row.extensions;
  if (row.from == From::DocumentOpen) extensions = documentOpenExtensions();
  if (const DocumentFormat* format = row.format ? findDocumentFormat(row.format) : nullptr)
    extensions = row.from == From::FormatOpen ? format->openExtensions : format->saveExtensions;
  if (row.filterName) request.filters.push_back({row.filterName, std::move(extensions)});
  request.defaultPath = defaultName.empty() ? row.defaultName : defaultName;
  return request;
}

}  // namespace zek
