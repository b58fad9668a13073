#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zek {

// 0xRRGGBBAA, straight alpha. Every colour with alpha 0 is the value 0.
using ColorValue = std::uint32_t;

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// Each channel taken modulo 256 (so -1 is 255 and 256 is 0); alpha 0 gives 0.
ColorValue packColor(int r, int g, int b, int a = 255);
Rgba unpackColor(ColorValue value);

// "transparent", "#rrggbb" or "#rrggbbaa", any letter case, "#" optional; anything shorter
// than six digits (the short form "#f80" included) reads as 0. A digit pair that is not
// hexadecimal reads as 0.
ColorValue parseHexColor(std::string_view text);

// A colour text as an op or an agent sends it, read strictly: empty text and "transparent"
// (any case) are 0; otherwise six or eight hexadecimal digits of either case, after a "#" or
// without one ("00ff00" is "#00ff00"). Any other text ("red", "#f80", "f80", "#ff0000zz") is
// none. Stored files keep parseHexColor.
std::optional<ColorValue> readColorText(std::string_view text);

// "transparent" for alpha 0, "#rrggbb" when opaque, else "#rrggbbaa"; lower case.
std::string formatHexColor(ColorValue value);

// Straight-alpha composite of top over bottom, channels rounded half up.
ColorValue blendOver(ColorValue top, ColorValue bottom);

// Sum of the squared differences of red, green, blue and alpha.
std::int64_t colorDistanceSq(ColorValue a, ColorValue b);

}  // namespace zek
