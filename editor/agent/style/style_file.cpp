#include "agent/style/style_file.hpp"

#include "core/util/json.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {

// Lines end at CR LF, CR or LF.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

// "---" followed by nothing but white space.
bool isFence(std::string_view line) {
  return line.starts_with("---") && isBlank(line.substr(3));
}

// Takes the key out of the rules: a text is a list of one, a list keeps its texts.
std::vector<std::string> takePathList(Json& rules, const char* key) {
  std::vector<std::string> paths;
  auto it = rules.find(key);
  if (it == rules.end()) return paths;
  if (it->is_string()) paths.push_back(it->get<std::string>());
  if (it->is_array()) {
    for (const Json& item : *it) {
      if (item.is_string()) paths.push_back(item.get<std::string>());
    }
  }
  rules.erase(it);
  return paths;
}

}  // namespace

ParsedStyleFile parseStyleFile(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::vector<std::string> lines = splitLines(text);
  ParsedStyleFile parsed;
  std::size_t body = 0;
  if (isFence(lines.front())) {
    for (std::size_t close = 1; close < lines.size(); ++close) {
      if (!isFence(lines[close])) continue;
      parsed.rules = parseFrontmatter({lines.begin() + 1, lines.begin() + close});
      body = close + 1;
      break;
    }
  }
  if (parsed.rules) {
    parsed.canon = takePathList(*parsed.rules, "canon");
    parsed.templates = takePathList(*parsed.rules, "templates");
  }
  for (std::size_t i = body; i < lines.size() && !parsed.hasBody; ++i) {
    parsed.hasBody = !isBlank(lines[i]);
  }
  return parsed;
}

}  // namespace zek
