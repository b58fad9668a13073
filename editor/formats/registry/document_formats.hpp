#pragma once
// The file formats the editor reads and writes, in one table of rows (the interface is
// formats/registry/document_format.hpp, each row is made in its format's folder). The file
// service's dialogs and filters, File > Open, the picture import and the exports read it; a
// new format is its folder and one more row (docs/adding-a-format.md).
#include <string>
#include <string_view>
#include <vector>

#include "formats/registry/document_format.hpp"

namespace zek {

// In the order the open dialog lists them.
const std::vector<DocumentFormat>& documentFormats();
// The format of that id, or none.
const DocumentFormat* findDocumentFormat(std::string_view id);
// The format whose open extensions hold the path's last extension (any letter case).
const DocumentFormat* formatForPath(std::string_view path);
// The format File > Open reads the path with: the one its extension names when that opens as
// a document, else the editor's own file.
const DocumentFormat& documentFormatForPath(std::string_view path);
// The row of files File > Open does not read: its import answers "unsupportedFormat" with the
// file's kind (formats/registry/unread_format.hpp).
const DocumentFormat& unreadFileFormat();
// The format the picture import decodes the path with: the one its extension names when that
// imports as a picture, else the first that does (a picture is told by its bytes).
const DocumentFormat& pictureFormatForPath(std::string_view path);
// Every open extension of the formats that open as documents, in table order.
std::vector<std::string> documentOpenExtensions();
// The open dialog's filter name for documents: their open names joined with " / ".
std::string documentOpenFilterName();

}  // namespace zek
