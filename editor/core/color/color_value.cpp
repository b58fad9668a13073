/*
 * Colours are stored as one packed integer and split into channels only for arithmetic or text.
 * Parsed and blended channels are put back together by packColor, which folds full transparency to
 * 0, so such results compare equal as plain integers. The strict reader validates the text itself
 * and then hands it to the lenient parser, so both agree on any text the strict one accepts.
 */
#include "core/color/color_value.hpp"

#include <algorithm>

#include "core/color/over_blend.hpp"
#include "core/util/hex.hpp"

namespace zek {
namespace {

// Only the first argument is folded to lower case, so b must already be lower case.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == y;
         });
}

}  // namespace

ColorValue packColor(int r, int g, int b, int a) {
  auto byte = [](int v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
  // Tests alpha after the modulo, so an alpha of 256 also gives 0.
  if (byte(a) == 0) return 0;
  return (byte(r) << 24) | (byte(g) << 16) | (byte(b) << 8) | byte(a);
}

Rgba unpackColor(ColorValue v) {
  return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
          static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

ColorValue parseHexColor(std::string_view text) {
  if (text.empty() || equalsIgnoreCase(text, "transparent")) return 0;
  std::string s(text);
  // Removes the first "#" wherever it stands, not just at the start.
  if (auto hash = s.find('#'); hash != std::string::npos) s.erase(hash, 1);
  if (s.size() < 6) return 0;
  // A seventh digit without an eighth is ignored and the colour is opaque; digits past the eighth
  // are ignored too.
  const int a = s.size() >= 8 ? hexPairOrZero(s, 6) : 255;
  return packColor(hexPairOrZero(s, 0), hexPairOrZero(s, 2), hexPairOrZero(s, 4), a);
}

std::optional<ColorValue> readColorText(std::string_view text) {
  if (text.empty() || equalsIgnoreCase(text, "transparent")) return ColorValue{0};
  const std::string_view digits = text[0] == '#' ? text.substr(1) : text;
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  for (char c : digits) {
    if (hexDigit(c) < 0) return std::nullopt;
  }
  return parseHexColor(text);
}

std::string formatHexColor(ColorValue value) {
  const Rgba c = unpackColor(value);
  if (c.a == 0) return "transparent";
  std::string out = "#";
  appendHexByte(out, c.r);
  appendHexByte(out, c.g);
  appendHexByte(out, c.b);
  if (c.a != 255) appendHexByte(out, c.a);
  return out;
}

ColorValue blendOver(ColorValue top, ColorValue bottom) {
  const Rgba t = unpackColor(top);
  const Rgba b = unpackColor(bottom);
  // A bottom with alpha 0 but leftover channel bits is returned as 0, which keeps the rule that
  // transparent is a single value.
  if (t.a == 0) return bottom == 0 || b.a == 0 ? 0 : bottom;
  if (t.a == 255) return top;
  // Only tops with alpha 1 to 254 get this far; the two ends need no mixing.
  const std::uint32_t a = t.a, rest = over::rest(a, b.a), out = over::alpha(a, rest);
  if (out == 0) return 0;
  auto channel = [&](int tc, int bc) {
    return static_cast<int>(over::channel(tc, a, bc, rest, out));
  };
  return packColor(channel(t.r, b.r), channel(t.g, b.g), channel(t.b, b.b), static_cast<int>(out));
}

std::int64_t colorDistanceSq(ColorValue x, ColorValue y) {
  const Rgba a = unpackColor(x);
  const Rgba b = unpackColor(y);
  // Alpha weighs as much as a colour channel: opaque red against 0 gives 255² + 255² = 130050. The
  // largest possible sum is 4 × 255² = 260100.
  auto sq = [](int d) { return static_cast<std::int64_t>(d) * d; };
  return sq(a.r - b.r) + sq(a.g - b.g) + sq(a.b - b.b) + sq(a.a - b.a);
}

}  // namespace zek
