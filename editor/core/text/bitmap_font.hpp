#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zek {

struct Glyph {
  int w = 0;                       // advance in pixels
  std::vector<std::uint8_t> rows;  // cellH bytes, top first; bit 7 is the leftmost column
};

struct BitmapFont {
  std::string id;
  std::string name;
  int cellH = 0;       // rows per glyph
  int baseline = 0;    // baseline row from the top of the cell
  int lineHeight = 0;  // default distance between line tops
  std::unordered_map<char32_t, Glyph> glyphs;
};

// The built-in fonts, in picker order.
inline constexpr std::array<std::string_view, 3> fontIds = {"k4x6", "k5x7", "misaki"};

struct FontInfo {
  std::string id;
  std::string name;
  int cellH = 0;
};
std::vector<FontInfo> listFonts();

// The built-in font with that id, decoded on first use and kept for the life of the program;
// nullptr for an unknown id.
const BitmapFont* getFont(std::string_view id);

// Decodes a glyph table: per glyph its character (one code point, UTF-8), one character
// whose code minus 48 is the advance, then cellH rows of two hexadecimal digits. A later
// duplicate replaces an earlier glyph; decoding stops at a truncated or malformed glyph.
std::unordered_map<char32_t, Glyph> decodeFont(std::string_view data, int cellH);

}  // namespace zek
