#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/color/color_value.hpp"
#include "formats/import/import_result.hpp"

// Building a palette from a picture: the picture's colour statistics and the representative
// colours drawn from them.
namespace zek {

struct ImageColorStats {
  std::vector<ColorValue> colors;  // distinct colours with alpha above 0, first seen first
  ColorCounts counts;              // pixels per colour
  std::int64_t opaquePixels = 0;   // pixels with alpha above 0, translucent ones included
};

// Straight-alpha RGBA bytes, 4 a pixel (a trailing partial pixel is ignored).
ImageColorStats imageColorStats(const std::uint8_t* rgba, std::size_t size);
ImageColorStats imageColorStats(const std::vector<std::uint8_t>& rgba);

// 0.2126 R + 0.7152 G + 0.0722 B of the 0..255 channels; alpha plays no part.
double colorLuminance(ColorValue color);

// At most floor(n) (1..255) colours: all of them when they fit, else the median cut's, from
// darkest to lightest (equal luminance by packed value), as colour texts.
std::vector<std::string> extractPaletteColors(const ImageColorStats& stats, double n);

}  // namespace zek
