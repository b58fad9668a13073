#pragma once
// A reader of agent JSON for the common case: it tells a SAX handler (the events of
// nlohmann::json::sax_parse) what the text holds, and makes each text value once at its exact
// size, where nlohmann's reader grows two buffers of it by doubling (a 20 MB id would take
// 80 MB there). It answers false for anything it does not take as it stands: text that is not
// JSON, a byte-order mark, a number out of range. The caller then reads the text again with
// nlohmann's reader, which answers the same value or the fault in its own words. Values nest
// by recursion: the handler bounds the depth (SortedBuilder refuses past kMaxJsonDepth).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/utf16.hpp"

namespace zek {

template <class Sax>
class JsonReader {
 public:
  JsonReader(std::string_view text, Sax& sax) : text_(text), sax_(sax) {}

  // The whole text is one value, with only white space around it.
  bool read() {
    skipSpace();
    if (!value()) return false;
    skipSpace();
    return at_ == text_.size();
  }

 private:
  bool value() {
    if (at_ >= text_.size()) return false;
    switch (text_[at_]) {
      case '{':
        return object();
      case '[':
        return array();
      case '"': {
        std::string text;
        return string(text) && sax_.string(text);
      }
      case 't':
        return word("true") && sax_.boolean(true);
      case 'f':
        return word("false") && sax_.boolean(false);
      case 'n':
        return word("null") && sax_.null();
      default:
        return number();
    }
  }

  bool object() {
    ++at_;
    if (!sax_.start_object(std::size_t(-1))) return false;
    skipSpace();
    if (next('}')) return sax_.end_object();
    for (;;) {
      skipSpace();
      std::string key;
      if (!(at_ < text_.size() && text_[at_] == '"' && string(key) && sax_.key(key))) return false;
      skipSpace();
      if (!next(':')) return false;
      skipSpace();
      if (!value()) return false;
      skipSpace();
      if (next('}')) return sax_.end_object();
      if (!next(',')) return false;
    }
  }

  bool array() {
    ++at_;
    if (!sax_.start_array(std::size_t(-1))) return false;
    skipSpace();
    if (next(']')) return sax_.end_array();
    for (;;) {
      skipSpace();
      if (!value()) return false;
      skipSpace();
      if (next(']')) return sax_.end_array();
      if (!next(',')) return false;
    }
  }

  // A string from its opening quote: the span up to the closing quote is found first, so the
  // value is made at its size (an escape only shortens it).
  bool string(std::string& out) {
    const std::size_t begin = ++at_;
    bool escaped = false;
    std::size_t end = begin;
    for (; end < text_.size(); ++end) {
      const auto c = static_cast<unsigned char>(text_[end]);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c == '\\') {
        escaped = true;
        ++end;
      }
    }
    if (end >= text_.size()) return false;
    const std::string_view span = text_.substr(begin, end - begin);
    at_ = end + 1;
    if (!escaped) {
      if (!validUtf8(span)) return false;
      out.assign(span);
      return true;
    }
    out.reserve(span.size());
    for (std::size_t i = 0; i < span.size();) {
      const std::size_t plain = span.find('\\', i);
      const std::string_view run = span.substr(i, plain - i);
      if (!validUtf8(run)) return false;
      out.append(run);
      if (plain == std::string_view::npos) break;
      i = plain;
      if (!escape(span, i, out)) return false;
    }
    return true;
  }

  // One escape at span[i] (the backslash), appended; i moves past it.
  static bool escape(std::string_view span, std::size_t& i, std::string& out) {
    if (i + 1 >= span.size()) return false;
    const char kind = span[i + 1];
    i += 2;
    switch (kind) {
      case '"':
      case '\\':
      case '/':
        out += kind;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    char32_t unit = 0;
    if (!hex4(span, i, unit)) return false;
    char32_t point = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      char32_t low = 0;
      if (!(i + 1 < span.size() && span[i] == '\\' && span[i + 1] == 'u')) return false;
      i += 2;
      if (!hex4(span, i, low) || low < 0xDC00 || low > 0xDFFF) return false;
      point = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    appendCodePoint(out, point);
    return true;
  }

  static bool hex4(std::string_view span, std::size_t& i, char32_t& unit) {
    if (i + 4 > span.size()) return false;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = span[i + k];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      unit = (unit << 4) | static_cast<char32_t>(digit);
    }
    i += 4;
    return true;
  }

  // Well-formed UTF-8 as Unicode defines it (no overlong forms, surrogates or points past
  // U+10FFFF), as nlohmann's reader demands.
  static bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
      const auto b0 = static_cast<unsigned char>(s[i]);
      if (b0 < 0x80) {
        ++i;
        continue;
      }
      auto in = [&](std::size_t k, unsigned lo, unsigned hi) {
        if (i + k >= s.size()) return false;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return b >= lo && b <= hi;
      };
      std::size_t length = 0;
      if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = in(1, 0x80, 0xBF) ? 2 : 0;
      } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
        length = in(1, lo, hi) && in(2, 0x80, 0xBF) ? 3 : 0;
      } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
        length = in(1, lo, hi) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
      }
      if (length == 0) return false;
      i += length;
    }
    return true;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: a whole number as a signed (negative) or
  // unsigned integer when it fits, else as a double, as nlohmann reads it.
  bool number() {
    const std::size_t begin = at_;
    next('-');
    if (next('0')) {
    } else if (!digits()) {
      return false;
    }
    bool whole = true;
    if (next('.')) {
      whole = false;
      if (!digits()) return false;
    }
    if (next('e') || next('E')) {
      whole = false;
      if (!next('+')) next('-');
      if (!digits()) return false;
    }
    const char* first = text_.data() + begin;
    const char* last = text_.data() + at_;
    if (whole) {
      if (*first == '-') {
        std::int64_t v = 0;
        if (std::from_chars(first, last, v).ec == std::errc()) return sax_.number_integer(v);
      } else {
        std::uint64_t v = 0;
        if (std::from_chars(first, last, v).ec == std::errc()) return sax_.number_unsigned(v);
      }
    }
    double v = 0;
    const auto read = std::from_chars(first, last, v);
    if (read.ec != std::errc() || read.ptr != last || !std::isfinite(v)) return false;
    std::string token(first, last);
    return sax_.number_float(v, token);
  }

  bool digits() {
    const std::size_t begin = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > begin;
  }

  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool next(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  void skipSpace() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++at_;
    }
  }

  std::string_view text_;
  Sax& sax_;
  std::size_t at_ = 0;
};

}  // namespace zek
