#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Palettes read from text: `.hex` files (one colour a line), GIMP `.gpl` files and the JSON
// the Lospec palette service answers. Every reader answers one shared result; a refusal is a
// value holding the English text shown to the user, decided by the first offending line.
namespace zek {

struct ParsedPalette {
  bool ok = false;
  std::vector<std::string> colors;                // "#rrggbb" or "#rrggbbaa", lower case
  std::vector<std::optional<std::string>> names;  // parallel to colors
  std::optional<std::string> title;
  std::string error;  // when !ok

  static ParsedPalette failure(std::string message) {
    ParsedPalette p;
    p.error = std::move(message);
    return p;
  }
};

ParsedPalette parseHexPalette(std::string_view text);
ParsedPalette parseGplPalette(std::string_view text);
ParsedPalette parseLospecPalette(std::string_view json);
// The reader chosen by the name's ending (".hex", ".gpl", any letter case).
ParsedPalette parsePaletteFile(std::string_view fileName, std::string_view text);

// The text's lines split at LF or CR LF (a lone CR stays inside its line), each trimmed.
std::vector<std::string> trimmedLines(std::string_view text);
// The text with A-Z lower-cased (nothing else changes).
std::string asciiLower(std::string_view text);
// "#" and the 6 or 8 digits lower-cased when `digits` is exactly that many hexadecimal
// digits, else nothing.
std::optional<std::string> hexDigitsColor(std::string_view digits);

}  // namespace zek
