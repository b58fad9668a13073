#include <charconv>
#include <cmath>

#include "agent/style/style_file.hpp"
#include "core/util/json.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {

struct YamlLine {
  std::size_t indent = 0;  // leading white-space characters, a tab counting as one
  std::string content;     // trimmed
};

bool isQuote(char c) {
  return c == '"' || c == '\'';
}

bool isListItem(const std::string& content) {
  return content == "-" || content.starts_with("- ");
}

// Text of at least two characters between one pair of the same quote character.
bool isQuoted(std::string_view text) {
  return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t digitsFrom(std::string_view t, std::size_t i) {
  while (i < t.size() && isDigit(t[i])) ++i;
  return i;
}

// [-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?
bool isDecimal(std::string_view t) {
  std::size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  const std::size_t start = i;
  i = digitsFrom(t, i);
  if (i > start) {
    if (i < t.size() && t[i] == '.') i = digitsFrom(t, i + 1);
  } else {
    if (i >= t.size() || t[i] != '.') return false;
    const std::size_t fraction = i + 1;
    i = digitsFrom(t, fraction);
    if (i == fraction) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < t.size() && (t[e] == '-' || t[e] == '+')) ++e;
    i = digitsFrom(t, e);
    if (i == e) return false;
  }
  return i == t.size();
}

Json numberValue(std::string_view text) {
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Beyond a double: a negative exponent reads as zero, any other as an infinity.
    const bool tiny =
        text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
    const double magnitude = tiny ? 0.0 : HUGE_VAL;
    value = text.front() == '-' ? -magnitude : magnitude;
  }
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9007199254740992.0) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

std::vector<YamlLine> readLines(const std::vector<std::string>& raw) {
  std::vector<YamlLine> lines;
  for (const std::string& line : raw) {
    const std::string text = stripYamlComment(line);
    if (isBlank(text)) continue;
    const std::string rest = trimSpacesStart(text);
    lines.push_back({utf16Length(text) - utf16Length(rest), trimSpaces(rest)});
  }
  return lines;
}

Json parseList(const std::vector<YamlLine>& lines, std::size_t& i, std::size_t indent) {
  Json list = Json::array();
  for (; i < lines.size() && lines[i].indent == indent && isListItem(lines[i].content); ++i) {
    const std::string& content = lines[i].content;
    list.push_back(parseYamlValue(content.size() > 1 ? trimSpacesStart(content.substr(2)) : ""));
  }
  return list;
}

Json parseMap(const std::vector<YamlLine>& lines, std::size_t& i, std::size_t indent) {
  Json map = Json::object();
  while (i < lines.size() && lines[i].indent >= indent) {
    const YamlLine& line = lines[i++];
    const std::size_t colon = line.content.find(':');
    if (line.indent > indent || colon == std::string::npos || colon == 0) continue;
    std::string key = trimSpaces(line.content.substr(0, colon));
    if (isQuoted(key)) key = key.substr(1, key.size() - 2);
    const std::string value = trimSpaces(line.content.substr(colon + 1));
    if (!value.empty()) {
      map[key] = parseYamlValue(value);
    } else if (i < lines.size() && lines[i].indent > indent) {
      const std::size_t nested = lines[i].indent;
      map[key] =
          isListItem(lines[i].content) ? parseList(lines, i, nested) : parseMap(lines, i, nested);
    } else {
      map[key] = nullptr;
    }
  }
  return map;
}

// The pieces of an inline list, split at commas outside quoted runs.
std::vector<std::string> splitInline(std::string_view text) {
  std::vector<std::string> pieces(1);
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (isQuote(c)) {
      quote = c;
    } else if (c == ',') {
      pieces.emplace_back();
      continue;
    }
    pieces.back() += c;
  }
  return pieces;
}

}  // namespace

std::string stripYamlComment(std::string_view line) {
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (isQuote(c)) {
      quote = c;
    } else if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return std::string(line.substr(0, i));
    }
  }
  return std::string(line);
}

Json parseYamlScalar(std::string_view raw) {
  const std::string text = trimSpaces(raw);
  if (text.empty() || text == "null" || text == "~") return nullptr;
  if (text == "true") return true;
  if (text == "false") return false;
  if (isQuoted(text)) return text.substr(1, text.size() - 2);
  if (isDecimal(text)) return numberValue(text);
  return text;
}

Json parseYamlValue(std::string_view text) {
  if (text.starts_with("[") && text.size() >= 2 && text.ends_with("]")) {
    const std::string inner = trimSpaces(text.substr(1, text.size() - 2));
    Json list = Json::array();
    if (inner.empty()) return list;
    for (const std::string& piece : splitInline(inner)) list.push_back(parseYamlScalar(piece));
    return list;
  }
  if (text.starts_with("[") || text.starts_with("{")) return std::string(text);
  return parseYamlScalar(text);
}

Json parseFrontmatter(const std::vector<std::string>& raw) {
  const std::vector<YamlLine> lines = readLines(raw);
  if (lines.empty()) return Json::object();
  std::size_t i = 0;
  return parseMap(lines, i, lines.front().indent);
}

}  // namespace zek
