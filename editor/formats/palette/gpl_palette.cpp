/*
 * Reads a GIMP palette line by line into a ParsedPalette. The first line that isn't blank must be
 * the format's title; after it, comments and header lines are taken out before a line is tried as
 * a colour. The first bad line ends the read with a failure that carries none of the colours
 * gathered so far. Line numbers in messages start at 1 and count blank lines too.
 */
#include <cctype>

#include "core/util/utf16.hpp"
#include "formats/palette/palette_messages.hpp"
#include "formats/palette/palette_text.hpp"

namespace zek {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t skipSpaces(std::string_view s, std::size_t i) {
  while (i < s.size() && isSpace(s[i])) ++i;
  return i;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters because tolower is undefined for negative char values, which non-ASCII
    // bytes can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// "Name", "Columns" or "Channels", blanks, ":", blanks, a value: the key in lower case and the
// value, or nothing when the line is no header.
std::optional<std::pair<std::string, std::string>> headerLine(std::string_view line) {
  for (std::string_view key : {"name", "columns", "channels"}) {
    if (line.size() < key.size() || !equalsIgnoringCase(line.substr(0, key.size()), key)) continue;
    std::size_t i = skipSpaces(line, key.size());
    // Without the colon the line is no header: "Names: x" stops here at the "s" and is later tried
    // as a colour.
    if (i >= line.size() || line[i] != ':') continue;
    return std::make_pair(std::string(key), trimSpaces(line.substr(skipSpaces(line, i + 1))));
  }
  return std::nullopt;
}

struct ColorLine {
  int channels[3] = {0, 0, 0};
  std::string rest;
};

// Three numbers of 1 to 3 digits split by blanks, then optionally blanks and a name.
std::optional<ColorLine> colorLine(std::string_view line) {
  ColorLine out;
  std::size_t i = 0;
  for (int c = 0; c < 3; ++c) {
    if (c > 0) {
      const std::size_t after = skipSpaces(line, i);
      // At least one blank must part two numbers, so "255,0,0" is refused.
      if (after == i) return std::nullopt;
      i = after;
    }
    // Up to four digits are taken, so that "1000" shows as too long instead of being split. With
    // three at most, stoi cannot overflow.
    const std::size_t start = i;
    while (i < line.size() && isDigit(line[i]) && i - start < 4) ++i;
    const std::size_t digits = i - start;
    if (digits < 1 || digits > 3) return std::nullopt;
    out.channels[c] = std::stoi(std::string(line.substr(start, digits)));
  }
  if (i < line.size()) {
    const std::size_t after = skipSpaces(line, i);
    // A name must be set off by a blank: "1 2 3red" is refused.
    if (after == i) return std::nullopt;
    out.rest = trimSpaces(line.substr(after));
  }
  return out;
}

// Needs channels of 0 to 255, since v >> 4 indexes the digit table; the caller checks this first.
// For example, 200 gives 12 and 8, so "c8".
std::string rgbText(const int (&c)[3]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "#";
  for (int v : c) {
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  }
  return out;
}

}  // namespace

ParsedPalette parseGplPalette(std::string_view text) {
  ParsedPalette out;
  const auto lines = trimmedLines(text);
  bool headerSeen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int n = static_cast<int>(i + 1);
    if (line.empty()) continue;
    if (!headerSeen) {
      if (!equalsIgnoringCase(line, "GIMP Palette"))
        return ParsedPalette::failure(palette_msg::gplNoHeader());
      headerSeen = true;
      continue;
    }
    if (line.starts_with("#")) continue;
    if (auto header = headerLine(line)) {
      // "Columns" and "Channels" are accepted but their values dropped. If several names appear,
      // the last one that isn't empty becomes the title.
      if (header->first == "name" && !header->second.empty()) out.title = header->second;
      continue;
    }
    auto color = colorLine(line);
    if (!color) return ParsedPalette::failure(palette_msg::gplBadLine(n, line));
    for (int v : color->channels) {
      if (v > 255) return ParsedPalette::failure(palette_msg::gplChannelOver(n));
    }
    out.colors.push_back(rgbText(color->channels));
    // An entry is added even for an unnamed colour, to keep names parallel to colors. Only this
    // exact spelling of "Untitled" counts as no name.
    if (color->rest.empty() || color->rest == "Untitled")
      out.names.emplace_back();
    else
      out.names.emplace_back(color->rest);
  }
  // Reached without a header when the text is empty or holds only blank lines.
  if (!headerSeen) return ParsedPalette::failure(palette_msg::gplNoHeader());
  if (out.colors.empty()) return ParsedPalette::failure(palette_msg::gplNoColors());
  out.ok = true;
  return out;
}

}  // namespace zek
