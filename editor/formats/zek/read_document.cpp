#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_write.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/file_limits.hpp"
#include "formats/zek/file_messages.hpp"

namespace zek {

Result<Document> readDocumentFile(const Json& file, const ImageTexts& aside) {
  if (!file.is_object()) return fail(file_messages::notAnObject());
  // Also for a file that reached the reader without its text's scan.
  if (const Json* layers = jsonMember(file, "layers");
      layers && layers->is_array() && layers->size() > kMaxDocumentLayers)
    return file_messages::tooManyLayers(layers->size());
  const Json* version = jsonMember(file, "version");
  if (version && version->is_number()) {
    double v = version->get<double>();
    if (v > 5) return fail(file_messages::tooNew(*version));
    if (v == 4 || v == 5) return readDocumentV4(file, aside);
    if (v == 3) return readDocumentV3(file);
  }
  return readDocumentGrid(file);
}

Result<Document> readDocumentFile(const ParsedDocumentFile& parsed) {
  return readDocumentFile(parsed.file, parsed.images);
}

std::string documentFileText(const Json& file) {
  return dumpJson(file, 2);
}

}  // namespace zek
