#pragma once
#include <string>
#include <string_view>

namespace zek {

// Text lengths, trims and hashes count UTF-16 code units, as the files and agents' texts do.
// Invalid UTF-8 bytes read as U+FFFD, one per byte; unpaired surrogates write as U+FFFD.

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// Decodes the code point of UTF-8 text at byte i and advances i past it; an invalid byte
// reads as U+FFFD and advances by one.
char32_t nextCodePoint(std::string_view utf8, std::size_t& i);
// Appends the UTF-8 bytes of one code point.
void appendCodePoint(std::string& out, char32_t cp);

// Number of UTF-16 code units of the text ("a" 1, "あ" 1, "😀" 2).
std::size_t utf16Length(std::string_view utf8);

// The white space trimmed from names and texts: tab, LF, VT, FF, CR, space, U+00A0, U+1680,
// U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF.
bool isTrimmedSpace(char32_t c);

// UTF-8 text without that white space at both ends, at the start, at the end.
std::string trimSpaces(std::string_view utf8);
std::string trimSpacesStart(std::string_view utf8);
std::string trimSpacesEnd(std::string_view utf8);

// utf16Length(trimSpaces(utf8)), without making the trimmed copy.
std::size_t trimmedUtf16Length(std::string_view utf8);
// True when the text is empty or only white space.
bool isBlank(std::string_view utf8);

// The first `units` UTF-16 code units, like String.prototype.slice(0, units); a surrogate pair
// cut in half leaves U+FFFD.
std::string utf16Prefix(std::string_view utf8, std::size_t units);

}  // namespace zek
