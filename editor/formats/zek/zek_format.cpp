#include "formats/zek/zek_format.hpp"

#include "core/util/json.hpp"
#include "formats/import/import_report.hpp"
#include "formats/zek/document_file.hpp"

namespace zek {

namespace {

ImportResult readZekDocument(const Bytes& bytes, const FormatReadOptions&) {
  auto file = parseDocumentFile(std::string(bytes.begin(), bytes.end()));
  if (!file) return import::parseFailed(file.error());
  auto doc = readDocumentFile(*file);
  if (!doc) return import::parseFailed(doc.error());
  ImportResult result;
  result.doc = std::move(*doc);
  return result;
}

Result<Bytes> writeZekDocument(const Document& doc, const Json&) {
  const std::string text = documentFileText(writeDocumentFile(doc));
  return Bytes(text.begin(), text.end());
}

}  // namespace

DocumentFormat zekFormat() {
  return {.id = "zek",
          .openFilterName = "Zek Editor",
          .saveFilterName = "Zek Editor File",
          .openExtensions = {"zek", "vurle"},
          .saveExtensions = {"zek"},
          .opensAsDocument = true,
          .editorFile = true,
          .readDocument = readZekDocument,
          .writeDocument = writeZekDocument};
}

}  // namespace zek
