/*
 * Reads .hex palettes, picks the reader for a palette file by its name, and holds the text helpers
 * the other palette readers use. trimmedLines feeds the line-based formats, and hexDigitsColor
 * decides what counts as a colour in .hex and Lospec data.
 */
#include "formats/palette/palette_text.hpp"

#include "core/util/hex.hpp"
#include "core/util/utf16.hpp"
#include "formats/palette/palette_messages.hpp"

namespace zek {

// Works on ASCII only and ignores the locale, so the bytes of UTF-8 characters pass unchanged.
std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

namespace {

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

std::vector<std::string> trimmedLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    std::string_view line =
        text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty lines are kept, so index + 1 is the line number in the file. "a\n" gives "a" and "",
    // and empty text gives one empty line.
    lines.push_back(trimSpaces(line));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

std::optional<std::string> hexDigitsColor(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  for (char c : digits) {
    if (hexDigit(c) < 0) return std::nullopt;
  }
  std::string out = "#";
  out += asciiLower(digits);
  return out;
}

ParsedPalette parseHexPalette(std::string_view text) {
  ParsedPalette out;
  const auto lines = trimmedLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.empty() || line.starts_with(";") || line.starts_with("//")) continue;
    // The "#" is optional, but only one is removed: "##ff0000" leaves seven characters and is
    // refused.
    auto color = hexDigitsColor(line.starts_with("#") ? line.substr(1) : line);
    if (!color)
      return ParsedPalette::failure(palette_msg::hexBadLine(static_cast<int>(i + 1), line));
    out.colors.push_back(*color);
    // An empty entry for each colour keeps names parallel to colors.
    out.names.emplace_back();
  }
  if (out.colors.empty()) return ParsedPalette::failure(palette_msg::hexNoColors());
  out.ok = true;
  return out;
}

ParsedPalette parsePaletteFile(std::string_view fileName, std::string_view text) {
  const std::string lower = asciiLower(fileName);
  if (endsWith(lower, ".hex")) return parseHexPalette(text);
  if (endsWith(lower, ".gpl")) return parseGplPalette(text);
  // The message shows the name as given, not the lowered copy used for matching.
  return ParsedPalette::failure(palette_msg::unsupportedFile(fileName));
}

}  // namespace zek
