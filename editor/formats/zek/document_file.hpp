#pragma once
// The editor's own document file (.zek, and the legacy .vurle): a JSON object.
// The writer produces versions 4 and 5; the readers take versions 1 to 5.
//
// Files come from anywhere, so the readers check everything before the model
// sees it: an entry that fails its own test is dropped, and a file that breaks
// the document's invariants (or would need more memory than the budget in
// file_limits.hpp) is refused with a message.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

// The Base64 texts of a file's `images` list that its parsed object holds as "" in their
// place, by position in the list (an empty view: the object's own entry), viewing the file's
// text, which they keep.
struct ImageTexts {
  std::shared_ptr<const std::string> text;
  std::vector<std::string_view> byPosition;
  std::string_view at(std::size_t position) const;
};

// A file's text parsed for the reader: the file object, and its images left in the text.
struct ParsedDocumentFile {
  Json file;
  ImageTexts images;
};

// The file object of the document (without the tab's `floats`).
Json writeDocumentFile(const Document& doc);

// Picks the reader by `version`. Ids of frames, images, spans, tags, ramps,
// slices and saved selections are made anew; layer, deformer and variant ids
// survive.
// The images `aside` are read from there in place of the object's entries.
Result<Document> readDocumentFile(const Json& file, const ImageTexts& aside = {});
Result<Document> readDocumentV4(const Json& file, const ImageTexts& aside = {});
Result<Document> readDocumentV3(const Json& file);
Result<Document> readDocumentGrid(const Json& file);

// JSON text of a file object: two-space indentation, no trailing newline,
// numbers in their shortest text (formatNumber).
std::string documentFileText(const Json& file);
// Parses file text; refuses text that is not JSON or nests deeper than any
// document does.
Result<Json> parseDocumentFileText(std::string_view text);
// The same refusals, and the same file object except that long Base64 texts of `images` are
// set aside in the text (taken over, not copied) for the reader to decode from there.
Result<ParsedDocumentFile> parseDocumentFile(std::string text);
Result<Document> readDocumentFile(const ParsedDocumentFile& parsed);

// Exactly `length` bytes of the Base64 text: cut when longer, zero-padded when
// shorter; none when the text is not strict Base64.
std::optional<Bytes> decodeImage(std::string_view base64, std::size_t length);

// A cel of the pixels given as rows of colour texts (row y, column x); colours
// are found in or added to the palette in reading order.
Cel gridToCel(Palette& palette, const Json& rows, int width, int height, const std::string& layerId,
              const std::string& frameId);

}  // namespace zek
