#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "core/raster/line_clip.hpp"
#include "core/raster/points.hpp"
#include "core/text/bitmap_font.hpp"

namespace zek {

struct TextOptions {
  int scale = 1;
  int letterSpacing = 0;
  std::optional<int> lineHeight;  // none: the font's own
  bool tofu = false;              // draw hollow boxes in place of missing characters
  PixelPoint origin;              // added to every point
  // Keeps only the points (origin included) inside; the layout itself runs in 64 bits, so
  // far origins and spacings cannot overflow and the list holds only what lands inside.
  std::optional<ClipBox> clip;
};

struct TextRaster {
  PixelPoints points;             // lit pixels, relative to the top-left of the text block
                                  // (plus the origin)
  std::vector<char32_t> missing;  // characters the font lacks, each once, first seen first
  int width = 0;                  // pixels, scale applied
  int height = 0;
};

// Lays out UTF-8 text in a bitmap font: carriage returns are dropped, line feeds start new
// lines. A missing character takes no room unless `tofu` draws a box for it.
TextRaster rasterizeText(std::string_view text, const BitmapFont& font,
                         const TextOptions& options = {});

}  // namespace zek
