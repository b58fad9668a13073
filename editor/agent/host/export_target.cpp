#include "agent/host/export_target.hpp"

#include "agent/router/agent_messages.hpp"
#include "core/util/json.hpp"

namespace zek {

std::string folderOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

Result<std::string> checkExportTarget(const std::string& documentPath, const Json& target) {
  using M = AgentMessage;
  if (!target.is_string() || target.get_ref<const std::string&>().empty()) {
    return fail(agentMessage(M::TargetNotText));
  }
  const std::string& text = target.get_ref<const std::string&>();
  if (text.find('\0') != std::string::npos) return fail(agentMessage(M::TargetNul));
  // A file name with a line break or another control character is no name a user can type.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      return fail(agentMessage(M::TargetControl,
                               {std::string("U+00") + kHex[byte >> 4] + kHex[byte & 0xF]}));
    }
  }
  if (text.find('\\') != std::string::npos) return fail(agentMessage(M::TargetBackslash));
  const bool drive = text.size() >= 2 && text[1] == ':' &&
                     ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  const std::string folder = folderOfPath(documentPath);
  if (text.front() == '/' || drive) return fail(agentMessage(M::TargetAbsolute, {folder}));
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('/', at);
    if (end == std::string::npos) end = text.size();
    const std::string_view segment(text.data() + at, end - at);
    if (segment.empty() || segment == "." || segment == "..") {
      return fail(agentMessage(M::TargetNotPlain));
    }
    at = end + 1;
  }
  return (folder == "/" ? folder : folder + "/") + text;
}

}  // namespace zek
