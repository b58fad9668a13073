#include "core/util/utf16.hpp"

#include <algorithm>

namespace zek {
namespace {

// Decodes one code point at i (advancing i); invalid sequences give U+FFFD for one byte.
char32_t decodeAt(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<std::size_t>(len);
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The bytes [from, to) of the text without the trimmed white space at the chosen ends; both
// lie between two code points.
struct Trimmed {
  std::size_t from, to;
};

Trimmed trimmedBytes(std::string_view s, bool start, bool end) {
  std::size_t first = s.size(), last = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t at = i;
    if (isTrimmedSpace(decodeAt(s, i))) continue;
    if (first == s.size()) first = at;
    last = i;
  }
  const bool kept = first != s.size();
  const std::size_t from = start ? first : 0;
  const std::size_t to = end ? (kept ? last : from) : s.size();
  return {from, std::max(from, to)};
}

// The code points of [from, to) again, invalid bytes as U+FFFD.
std::string encodeRange(std::string_view s, Trimmed range) {
  std::string out;
  out.reserve(range.to - range.from);
  for (std::size_t i = range.from; i < range.to;) {
    const std::size_t at = i;
    if (decodeAt(s, i) == 0xFFFD)
      appendUtf8(out, 0xFFFD);
    else
      out.append(s.substr(at, i - at));
  }
  return out;
}

std::string trimWith(std::string_view s, bool start, bool end) {
  return encodeRange(s, trimmedBytes(s, start, end));
}

}  // namespace

char32_t nextCodePoint(std::string_view utf8, std::size_t& i) {
  return decodeAt(utf8, i);
}

void appendCodePoint(std::string& out, char32_t cp) {
  appendUtf8(out, cp);
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = decodeAt(utf8, i);
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                          (static_cast<char32_t>(utf16[i + 1]) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      appendUtf8(out, 0xFFFD);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

std::size_t utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < utf8.size()) n += decodeAt(utf8, i) >= 0x10000 ? 2 : 1;
  return n;
}

bool isTrimmedSpace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string trimSpaces(std::string_view utf8) {
  return trimWith(utf8, true, true);
}
std::string trimSpacesStart(std::string_view utf8) {
  return trimWith(utf8, true, false);
}
std::string trimSpacesEnd(std::string_view utf8) {
  return trimWith(utf8, false, true);
}

bool isBlank(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size())
    if (!isTrimmedSpace(decodeAt(utf8, i))) return false;
  return true;
}

std::size_t trimmedUtf16Length(std::string_view utf8) {
  const Trimmed range = trimmedBytes(utf8, true, true);
  // An invalid byte counts one unit, as the U+FFFD the trim writes for it does.
  return utf16Length(utf8.substr(range.from, range.to - range.from));
}

std::string utf16Prefix(std::string_view utf8, std::size_t units) {
  std::string out;
  for (std::size_t i = 0, taken = 0; i < utf8.size() && taken < units;) {
    const std::size_t at = i;
    const char32_t cp = decodeAt(utf8, i);
    taken += cp >= 0x10000 ? 2 : 1;
    if (taken > units || cp == 0xFFFD)
      appendUtf8(out, 0xFFFD);  // half a pair, or an invalid byte
    else
      out.append(utf8.substr(at, i - at));
  }
  return out;
}

}  // namespace zek
