#include "core/util/json.hpp"
#include "core/util/json_fields.hpp"
#include "core/util/json_write.hpp"
#include "formats/zek/document_file.hpp"
#include "formats/zek/file_limits.hpp"
#include "formats/zek/file_messages.hpp"

namespace zek {

Result<Document> readDocumentFile(const Json& file) {
  if (!file.is_object()) return fail(file_messages::notAnObject());
  const Json* version = jsonMember(file, "version");
  if (version && version->is_number()) {
    double v = version->get<double>();
    if (v > 5) return fail(file_messages::tooNew(*version));
    if (v == 4 || v == 5) return readDocumentV4(file);
    if (v == 3) return readDocumentV3(file);
  }
  return readDocumentGrid(file);
}

namespace {

// True when brackets outside strings nest deeper than the limit. The inside of a string (the
// bulk of a file: its images) is skipped by a tight search for the closing quote.
bool nestsTooDeep(std::string_view text, int limit) {
  int depth = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      for (;;) {
        while (p < end && *p != '"' && *p != '\\') ++p;
        if (p >= end) return false;
        if (*p++ == '"') break;
        if (p < end) ++p;  // the escaped character
      }
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

Result<Json> parseDocumentFileText(std::string_view text) {
  if (nestsTooDeep(text, kMaxFileJsonDepth)) return fail(file_messages::tooDeep());
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    return fail(file_messages::notJson(e.what()));
  }
}

std::string documentFileText(const Json& file) {
  return dumpJson(file, 2);
}

}  // namespace zek
