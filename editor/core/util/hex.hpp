#pragma once
#include <string>
#include <string_view>

namespace zek {

// 0–15 for a hexadecimal digit of either case, else -1.
inline int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte written by the two digits at `at`; 0 when either is not a hexadecimal digit.
inline int hexPairOrZero(std::string_view s, std::size_t at) {
  const int hi = hexDigit(s[at]), lo = hexDigit(s[at + 1]);
  return hi < 0 || lo < 0 ? 0 : hi * 16 + lo;
}

// Two lower-case digits.
inline void appendHexByte(std::string& out, int v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += kDigits[(v >> 4) & 15];
  out += kDigits[v & 15];
}

}  // namespace zek
