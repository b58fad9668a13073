/*
 * Reads and rewrites hex colour texts by fixed character positions, with hexPair as the shared
 * digit reader. Bad input never throws; each caller picks its own fallback for the -1 that hexPair
 * returns.
 */
#include "canvas/geometry/canvas_colors.hpp"

#include <algorithm>
#include <cstdio>

#include "core/util/rounding.hpp"

namespace zek {

namespace {

int hexPair(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return -1;
  int value = 0;
  for (std::size_t i = at; i < at + 2; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

CanvasRgba splitColorText(std::string_view text) {
  if (text.empty() || text[0] != '#') return {0, 0, 0, 255};
  const int r = hexPair(text, 1), g = hexPair(text, 3), b = hexPair(text, 5);
  if (r < 0 || g < 0 || b < 0) return {0, 0, 0, 255};
  // Alpha needs both digits; a missing, partial or unreadable pair means opaque. "#5E78B480" gives
  // 94, 120, 180, 128.
  const int a = text.size() >= 9 ? hexPair(text, 7) : 255;
  return {r, g, b, a < 0 ? 255 : a};
}

std::string scaleAlpha(std::string_view text, double factor) {
  // Unlike in splitColorText, an unreadable alpha pair counts as 0 here. "#14141a4d" at 0.5 goes
  // from 77 to 38.5, rounded to 39, and ends in "27".
  const int alpha = text.size() >= 9 ? std::max(0, hexPair(text, 7)) : 255;
  const int scaled = std::clamp(static_cast<int>(roundHalfUp(alpha * factor)), 0, 255);
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02x", scaled);
  return std::string(text.substr(0, std::min<std::size_t>(7, text.size()))) + digits;
}

}  // namespace zek
