/*
 * Turns embedded glyph tables into fonts that can be looked up by id. A fixed table holds the
 * metrics and file name of each font; getFont finds the record, decodes its file on the first
 * request and hands out the same object afterwards, while listFonts reads only the table and
 * decodes nothing.
 */
#include "core/text/bitmap_font.hpp"

#include <memory>
#include <mutex>

#include "core/text/font_data.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {

struct FontRecord {
  std::string_view id;
  std::string_view name;
  int cellH;
  int baseline;
  int lineHeight;
  std::string_view file;
};

constexpr FontRecord kFonts[] = {
    {"k4x6", "Fixed 4x6", 6, 5, 6, "k4x6.glyphs"},
    {"k5x7", "Fixed 5x7", 7, 6, 7, "k5x7.glyphs"},
    {"misaki", "美咲ゴシック 8x8", 8, 6, 8, "misaki.glyphs"},
};
// Compares the counts only, so ids and their order must be kept in step by hand.
static_assert(std::size(kFonts) == fontIds.size());

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::unordered_map<char32_t, Glyph> decodeFont(std::string_view data, int cellH) {
  std::unordered_map<char32_t, Glyph> glyphs;
  if (cellH <= 0) return glyphs;
  // With a cellH of 6, a glyph takes 13 characters after its code point: one for the advance and
  // 12 digits.
  const size_t rowDigits = 2 * static_cast<size_t>(cellH);
  while (!data.empty()) {
    size_t at = 0;
    char32_t ch = nextCodePoint(data, at);
    data.remove_prefix(at);
    if (data.size() < 1 + rowDigits) break;
    Glyph glyph;
    glyph.w = static_cast<unsigned char>(data[0]) - 48;
    glyph.rows.resize(static_cast<size_t>(cellH));
    for (size_t r = 0; r < glyph.rows.size(); ++r) {
      int hi = hexDigit(data[1 + 2 * r]), lo = hexDigit(data[2 + 2 * r]);
      // Drops the glyph in progress but keeps those decoded before it.
      if (hi < 0 || lo < 0) return glyphs;
      glyph.rows[r] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    data.remove_prefix(1 + rowDigits);
    glyphs.insert_or_assign(ch, std::move(glyph));
  }
  return glyphs;
}

std::vector<FontInfo> listFonts() {
  std::vector<FontInfo> out;
  for (const auto& f : kFonts) out.push_back({std::string(f.id), std::string(f.name), f.cellH});
  return out;
}

const BitmapFont* getFont(std::string_view id) {
  static std::mutex mutex;
  static std::unique_ptr<BitmapFont> decoded[std::size(kFonts)];
  for (size_t i = 0; i < std::size(kFonts); ++i) {
    const FontRecord& f = kFonts[i];
    if (f.id != id) continue;
    // Covers both the check and the decoding, so threads asking for the same font at once decode
    // it once.
    std::lock_guard lock(mutex);
    if (!decoded[i]) {
      decoded[i] = std::make_unique<BitmapFont>(
          BitmapFont{std::string(f.id), std::string(f.name), f.cellH, f.baseline, f.lineHeight,
                     decodeFont(embeddedFontFile(f.file), f.cellH)});
    }
    return decoded[i].get();
  }
  return nullptr;
}

}  // namespace zek
