#pragma once
// Document editors for new tabs: from a parsed .zek file, a document, palette indices or
// colour texts.
#include <memory>
#include <string>
#include <vector>

#include "core/history/document_editor.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {

// The reader's own failure (what it refused and why) when it rejects the file. Images the
// parse set `aside` are read from there.
Result<std::unique_ptr<DocumentEditor>> editorFromFileJson(const Json& file,
                                                           const ImageTexts& aside = {});
std::unique_ptr<DocumentEditor> editorFromDocument(Document doc);
// A document of that size with a copy of the palette and the indices in its one cel; nullptr
// when the indices are not width × height or an index lies outside the palette.
std::unique_ptr<DocumentEditor> editorFromIndexedPixels(const Bytes& indices, int width, int height,
                                                        const Palette& palette);
// Rows of colour texts mapped to palette indices: new colours appended in reading order,
// "transparent" and empty cells index 0; once the palette is full, the nearest colour.
// Missing cells count as transparent.
std::unique_ptr<DocumentEditor> editorFromRgba(const std::vector<std::vector<std::string>>& rows,
                                               int width, int height);

}  // namespace zek
