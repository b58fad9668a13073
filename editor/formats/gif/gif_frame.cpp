/*
 * Turns an indexed picture and its palette into one GIF frame for a GifWriter. addGifFrame checks
 * the enlarged size first, then takes the pixels from gifFrameIndices and the colours from
 * gifPalette. Both keep the palette's order, so an index still names its colour, and see-through
 * pixels go to index 0, which the writer marks transparent.
 */
#include "formats/gif/gif_frame.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/util/rounding.hpp"
#include "formats/gif/gif_messages.hpp"

namespace zek {

// Red sits in the top byte of a ColorValue and alpha in the lowest: 0xFF800040 gives 255, 128, 0.
std::vector<GifColor> gifPalette(const std::vector<ColorValue>& colors) {
  std::vector<GifColor> out;
  out.reserve(std::max<std::size_t>(2, colors.size()));
  for (ColorValue c : colors)
    out.push_back({static_cast<std::uint8_t>(c >> 24), static_cast<std::uint8_t>(c >> 16),
                   static_cast<std::uint8_t>(c >> 8)});
  while (out.size() < 2) out.push_back({0, 0, 0});
  return out;
}

// Needs positive sides and width × height indices; addGifFrame checks both before it calls.
std::vector<std::uint8_t> gifFrameIndices(const std::vector<std::uint8_t>& indices, int width,
                                          int height, const std::vector<ColorValue>& colors,
                                          int scale) {
  // What every index is written as.
  std::array<std::uint8_t, 256> written{};
  bool translucent = false;
  for (std::size_t i = 1; i < colors.size() && i < 256; ++i)
    translucent = translucent || (colors[i] & 0xFF) < 128;
  for (std::size_t i = 1; i < 256; ++i) {
    const bool known = i < colors.size();
    written[i] =
        known && !(translucent && (colors[i] & 0xFF) < 128) ? static_cast<std::uint8_t>(i) : 0;
  }
  scale = std::max(1, scale);
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  const std::size_t outW = w * static_cast<std::size_t>(scale);
  std::vector<std::uint8_t> out(outW * h * static_cast<std::size_t>(scale));
  for (std::size_t y = 0; y < h; ++y) {
    // At width 2 and scale 3 a written row is 6 bytes, so source row 1 starts at 1 × 3 × 6 = 18
    // and is copied to 24 and 30.
    std::uint8_t* row = out.data() + y * static_cast<std::size_t>(scale) * outW;
    const std::uint8_t* src = indices.data() + y * w;
    if (scale == 1) {
      for (std::size_t x = 0; x < w; ++x) row[x] = written[src[x]];
      continue;
    }
    for (std::size_t x = 0; x < w; ++x)
      std::memset(row + x * static_cast<std::size_t>(scale), written[src[x]],
                  static_cast<std::size_t>(scale));
    for (int k = 1; k < scale; ++k)
      std::memcpy(row + static_cast<std::size_t>(k) * outW, row, outW);
  }
  return out;
}

Status addGifFrame(GifWriter& gif, const std::vector<std::uint8_t>& indices, int width, int height,
                   const std::vector<ColorValue>& colors, double delayMs, int scale) {
  scale = std::max(1, scale);
  const long long outW = static_cast<long long>(width) * scale;
  const long long outH = static_cast<long long>(height) * scale;
  // The sign checks come first, so the casts to std::size_t see no negative side.
  if (width < 1 || height < 1 || outW > 0xFFFF || outH > 0xFFFF ||
      indices.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return fail(gif::badFrameSize(outW, outH));
  // max(10, round(delay)), halves up.
  const double rounded = std::isfinite(delayMs) ? roundHalfUp(delayMs) : 10;
  // Clamped while still a double, as casting an out-of-range value to int is undefined. 4.2
  // becomes 10; 655350 ms is 65535 hundredths, the most the 16-bit field holds.
  const int delay = static_cast<int>(std::clamp(rounded, 10.0, 655350.0));
  return gif.add(gifFrameIndices(indices, width, height, colors, scale), static_cast<int>(outW),
                 static_cast<int>(outH), gifPalette(colors), delay);
}

}  // namespace zek
