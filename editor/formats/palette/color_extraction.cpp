/*
 * Counts the colours of an RGBA picture and reduces them to a short, ordered list of colour texts.
 * imageColorStats makes one pass over the pixels, and its result is what extractPaletteColors
 * takes. Median cut runs only when there are more distinct colours than wanted.
 */
#include "formats/palette/color_extraction.hpp"

#include <algorithm>
#include <cmath>

namespace zek {

ImageColorStats imageColorStats(const std::uint8_t* rgba, std::size_t size) {
  ImageColorStats stats;
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    if (rgba[i + 3] == 0) continue;
    ++stats.opaquePixels;
    const ColorValue color = packColor(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    // The count before the increment is 0 only at a colour's first pixel, so `colors` gets no
    // duplicates.
    if (stats.counts[color]++ == 0) stats.colors.push_back(color);
  }
  return stats;
}

ImageColorStats imageColorStats(const std::vector<std::uint8_t>& rgba) {
  return imageColorStats(rgba.data(), rgba.size());
}

double colorLuminance(ColorValue color) {
  const Rgba c = unpackColor(color);
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

std::vector<std::string> extractPaletteColors(const ImageColorStats& stats, double n) {
  // NaN is caught first, since clamp would let it through to the integer cast. Otherwise 2.7 gives
  // 2, 0 gives 1 and 300 gives 255.
  const double wanted = std::isnan(n) ? 1 : std::clamp(std::floor(n), 1.0, 255.0);
  const auto k = static_cast<std::size_t>(wanted);
  std::vector<ColorValue> picked =
      stats.colors.size() <= k ? stats.colors
                               : medianCut(stats.colors, stats.counts, static_cast<int>(k)).palette;
  std::sort(picked.begin(), picked.end(), [](ColorValue a, ColorValue b) {
    const double la = colorLuminance(a), lb = colorLuminance(b);
    // The tie-break makes the order independent of how std::sort places equal elements.
    return la != lb ? la < lb : a < b;
  });
  std::vector<std::string> out;
  out.reserve(picked.size());
  for (ColorValue c : picked) out.push_back(formatHexColor(c));
  return out;
}

}  // namespace zek
