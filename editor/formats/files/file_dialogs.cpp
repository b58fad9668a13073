/*
 * Builds the description of a file dialog from a fixed table. The dialog kind, cast to a number,
 * picks the row, and the row supplies the mode, the filter and a fallback file name. The table
 * order and the enum order must therefore change together.
 */
#include "formats/files/file_dialogs.hpp"

#include <array>

namespace zek {

namespace {

using Mode = FileDialogRequest::Mode;

struct DialogRow {
  Mode mode;
  const char* filterName;  // none for a folder
  std::vector<std::string> extensions;
  const char* defaultName;
};

// In the order of FileDialogKind.
const std::array<DialogRow, 15>& rows() {
  // Built once, on the first call. A row left out would still compile, as the array would fill its
  // tail with empty rows.
  static const std::array<DialogRow, 15> table = {{
      {Mode::Save, "Zek Editor File", {"zek"}, "untitled.zek"},
      {Mode::Open, "Zek Editor / PSD / Aseprite", {"zek", "vurle", "psd", "ase", "aseprite"}, ""},
      {Mode::Open, "Palette (.hex / .gpl)", {"hex", "gpl"}, ""},
      {Mode::Open, "Image", {"png", "jpg", "jpeg", "gif", "webp"}, ""},
      {Mode::Save, "PNG Image", {"png"}, "untitled.png"},
      {Mode::Folder, nullptr, {}, ""},
      {Mode::Save, "PNG Image", {"png"}, ""},
      {Mode::Save, "PNG Image", {"png"}, "untitled.png"},
      {Mode::Save, "Animated GIF", {"gif"}, "untitled.gif"},
      {Mode::Save, "Aseprite", {"aseprite", "ase"}, "untitled.aseprite"},
      {Mode::Save, "Photoshop", {"psd"}, "untitled.psd"},
      {Mode::Save, "MP4 Video", {"mp4"}, ""},
      {Mode::Save, "Animated GIF", {"gif"}, ""},
      {Mode::Save, "PNG Image", {"png"}, ""},
      {Mode::Open, "PNG Image", {"png"}, ""},
  }};
  return table;
}

}  // namespace

FileDialogRequest fileDialogRequest(FileDialogKind kind, const std::string& defaultName) {
  // The index is not range-checked, so kind must be one of the table's 15 rows.
  const DialogRow& row = rows()[static_cast<std::size_t>(kind)];
  FileDialogRequest request;
  request.mode = row.mode;
  if (row.filterName) request.filters.push_back({row.filterName, row.extensions});
  // A caller's name replaces the default whole, and no extension is added. The row's defaultName
  // must not be null, since a string is made from it.
  request.defaultPath = defaultName.empty() ? row.defaultName : defaultName;
  return request;
}

}  // namespace zek
