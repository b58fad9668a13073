#include "shell/app/zek_files.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "formats/zek/document_file.hpp"
#include "shell/settings/settings_storage.hpp"

namespace zek {

std::string zekFileText(const Document& doc, const std::optional<nlohmann::ordered_json>& floats) {
  nlohmann::ordered_json file = writeDocumentFile(doc);
  if (floats) file["floats"] = *floats;
  return documentFileText(file);
}

std::optional<std::string> writeZekFile(const std::string& path, const std::string& text) {
  return writeFileReplacing(path, text);
}

Result<nlohmann::ordered_json> readZekFile(const std::string& path) {
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int code = errno ? errno : ENOENT;
    return fail(std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")");
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return fail("the file could not be read: " + path);
  return parseDocumentFileText(text.str());
}

}  // namespace zek
