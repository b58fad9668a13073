#include "file_service/file_dialogs.hpp"

#include <array>

#include "formats/registry/document_formats.hpp"

namespace zek {

namespace {

using Mode = FileDialogRequest::Mode;

// Where a dialog takes its filter from: its own row, every document format (the open
// dialog), or one format's open or save side (its name and extensions; a save also proposes
// "untitled.<first extension>" when the row says so).
enum class From { Row, DocumentOpen, FormatOpen, FormatSave };

struct DialogRow {
  Mode mode;
  From from;
  const char* format = nullptr;         // a format's id, or the row's own filter name
  std::vector<std::string> extensions;  // the row's own
  bool proposesUntitled = true;         // FormatSave
};

// In the order of FileDialogKind.
const std::array<DialogRow, 13>& rows() {
  static const std::array<DialogRow, 13> table = {{
      {Mode::Save, From::FormatSave, "zek"},
      {Mode::Open, From::DocumentOpen},
      {Mode::Open, From::Row, "Palette (.hex / .gpl)", {"hex", "gpl"}},
      {Mode::Open, From::FormatOpen, "image"},
      {Mode::Save, From::FormatSave, "image"},
      {Mode::Folder, From::Row},
      {Mode::Save, From::FormatSave, "image", {}, false},
      {Mode::Save, From::FormatSave, "spritesheet"},
      {Mode::Save, From::FormatSave, "gif"},
      {Mode::Save, From::FormatSave, "mp4", {}, false},
      {Mode::Save, From::FormatSave, "gif", {}, false},
      {Mode::Save, From::FormatSave, "image", {}, false},
      {Mode::Open, From::Row, "PNG Image", {"png"}},
  }};
  return table;
}

std::string untitledName(const DocumentFormat& format) {
  return format.saveExtensions.empty() ? std::string()
                                       : "untitled." + format.saveExtensions.front();
}

DialogFilter rowFilter(const DialogRow& row, std::string& proposal) {
  switch (row.from) {
    case From::Row:
      return {row.format, row.extensions};
    case From::DocumentOpen:
      return {documentOpenFilterName(), documentOpenExtensions()};
    case From::FormatOpen: {
      const DocumentFormat& format = *findDocumentFormat(row.format);
      return {format.openFilterName, format.openExtensions};
    }
    case From::FormatSave: {
      const DocumentFormat& format = *findDocumentFormat(row.format);
      if (row.proposesUntitled) proposal = untitledName(format);
      return {format.saveFilterName, format.saveExtensions};
    }
  }
  return {};
}

}  // namespace

FileDialogRequest fileDialogRequest(FileDialogKind kind, const std::string& defaultName) {
  const DialogRow& row = rows()[static_cast<std::size_t>(kind)];
  FileDialogRequest request;
  request.mode = row.mode;
  std::string proposal;
  if (row.mode != Mode::Folder) request.filters.push_back(rowFilter(row, proposal));
  request.defaultPath = defaultName.empty() ? proposal : defaultName;
  return request;
}

FileDialogRequest formatSaveDialog(const DocumentFormat& format, const std::string& defaultName) {
  FileDialogRequest request;
  request.mode = Mode::Save;
  request.filters.push_back({format.saveFilterName, format.saveExtensions});
  request.defaultPath = defaultName.empty() ? untitledName(format) : defaultName;
  return request;
}

}  // namespace zek
