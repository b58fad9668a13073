#pragma once
// How an indexed picture becomes one GIF frame, for the document GIF and the time-lapse GIF.
#include <cstdint>
#include <vector>

#include "core/color/color_value.hpp"
#include "formats/gif/gif_writer.hpp"

namespace zek {

// Each colour's red, green and blue (alpha dropped); fewer than 2 entries are completed with
// black to 2.
std::vector<GifColor> gifPalette(const std::vector<ColorValue>& colors);

// The frame's indices as written: when any colour but slot 0 has an alpha below 128, every
// pixel of such a colour becomes 0 (transparent); an index with no colour in the palette
// becomes 0 too (it would lie outside the colour table); then each pixel is repeated into a
// scale × scale block (scale below 1 counts as 1).
std::vector<std::uint8_t> gifFrameIndices(const std::vector<std::uint8_t>& indices, int width,
                                          int height, const std::vector<ColorValue>& colors,
                                          int scale);

// Adds one frame by that rule: its colours from gifPalette and the delay max(10, round(delay))
// milliseconds. Fails before allocating when the enlarged frame exceeds 65535 pixels a side.
Status addGifFrame(GifWriter& gif, const std::vector<std::uint8_t>& indices, int width, int height,
                   const std::vector<ColorValue>& colors, double delayMs, int scale);

}  // namespace zek
