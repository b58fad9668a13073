#include "lib/commands/agent_paths.hpp"

namespace zek::host::agent_paths {

std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(at, end - at);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    at = end + 1;
  }
  return parts;
}

std::string joinAbsolute(const std::vector<std::string>& parts, std::size_t count) {
  if (count == 0) return "/";
  std::string out;
  for (std::size_t i = 0; i < count && i < parts.size(); ++i) out += "/" + parts[i];
  return out;
}

std::string folderOf(std::string_view path) {
  const auto parts = components(path);
  return joinAbsolute(parts, parts.empty() ? 0 : parts.size() - 1);
}

bool isAbsoluteZekPath(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  const auto parts = components(path);
  if (parts.empty() || parts.back() == "..") return false;
  const std::string& name = parts.back();
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && dot != 0 && name.substr(dot + 1) == "zek";
}

std::optional<unsigned char> controlCharacterIn(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return byte;
  }
  return std::nullopt;
}

}  // namespace zek::host::agent_paths
