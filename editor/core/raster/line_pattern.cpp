/*
 * Parses run-length patterns from text and draws lines with them. Parsing is all or nothing: one
 * bad piece yields the default pattern. Drawing moves one pixel along the longer axis per point
 * and at most one along the shorter axis after each run.
 */
#include "core/raster/line_pattern.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "core/raster/points.hpp"
#include "core/util/rounding.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {

// A piece of the pattern text read as a number: an integer 1..64 or nothing.
bool readRun(std::string_view text, int& run) {
  std::string trimmed = trimSpaces(text);
  std::string_view piece = trimmed;
  // from_chars does not accept a leading plus, so a single one is dropped here; "++3" still fails.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  if (piece.empty()) return false;
  double value = 0;
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // The number must use up the whole piece, so "2x" is refused and not read as 2.
  if (ec != std::errc() || end != piece.data() + piece.size()) return false;
  if (!isIntegral(value) || value < 1 || value > 64) return false;
  run = static_cast<int>(value);
  return true;
}

}  // namespace

const LinePattern& defaultLinePattern() {
  static const LinePattern pattern{2};
  return pattern;
}

LinePattern parseLinePattern(std::string_view text) {
  LinePattern out;
  for (;;) {
    auto comma = text.find(',');
    int run = 0;
    // When no comma is left, substr takes the rest of the text. Empty text, or text after a
    // trailing comma as in "2,", makes an empty piece and so gives the default.
    if (!readRun(text.substr(0, comma), run)) return defaultLinePattern();
    out.push_back(run);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

PatternSlope patternSlope(const LinePattern& pattern) {
  PatternSlope slope;
  for (int run : pattern) slope.major += run;
  slope.minor = static_cast<int>(pattern.size());
  return slope;
}

PixelPoints patternLine(int x0, int y0, int x1, int y1, const LinePattern& pattern) {
  const LinePattern& runs = pattern.empty() ? defaultLinePattern() : pattern;
  int dx = x1 - x0, dy = y1 - y0;
  bool xMajor = std::abs(dx) >= std::abs(dy);
  int majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
  int length = std::abs(majorDelta), minorLength = std::abs(minorDelta);
  int majorSign = majorDelta < 0 ? -1 : 1, minorSign = stepSign(minorDelta);

  // h rises with every point, so no pixel repeats.
  PixelPoints out;
  out.reserve(static_cast<size_t>(length) + 1);
  int h = 0, g = 0;
  for (size_t j = 0; h <= length; ++j) {
    // The pattern repeats for as long as the line lasts. Without the lower bound of 1, a pattern
    // made only of zero runs would never advance h and the loop would not end.
    int run = std::max(1, runs[j % runs.size()]);
    for (int k = 0; k < run && h <= length; ++k, ++h) {
      int major = h * majorSign, minor = g * minorSign;
      out.push_back(xMajor ? PixelPoint{x0 + major, y0 + minor}
                           : PixelPoint{x0 + minor, y0 + major});
    }
    // With runs [2], (0, 0) to (5, 2) gives y = 0, 0, 1, 1, 2, 2; to (5, 1), y stays at 1 from x =
    // 2 on.
    if (g < minorLength) ++g;
  }
  return out;
}

}  // namespace zek
