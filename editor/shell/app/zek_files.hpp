#pragma once
// Reading and writing the editor's own document files on disk.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

// The document file text of the document, with the member `floats` appended when given.
std::string zekFileText(const Document& doc, const std::optional<nlohmann::ordered_json>& floats);
// Writes the text through a temporary file beside the target and a rename, so a failed
// write leaves an old file whole. The error text, or none.
std::optional<std::string> writeZekFile(const std::string& path, const std::string& text);
// The parsed JSON of a .zek or .vurle file; fails with the system's text or the parser's.
Result<nlohmann::ordered_json> readZekFile(const std::string& path);

}  // namespace zek
