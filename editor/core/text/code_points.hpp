#pragma once
#include <cstddef>
#include <string_view>

namespace zek::text_detail {

// Decodes the UTF-8 code point at text[i] and advances i; a malformed sequence reads as
// U+FFFD and consumes what was read of it.
inline char32_t nextCodePoint(std::string_view text, size_t& i) {
  auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  size_t len = (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len - 1 > text.size()) return 0xFFFD;
  char32_t cp = lead & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace zek::text_detail
