#include "core/text/text_raster.hpp"

#include <algorithm>

#include "core/util/rounding.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {

class Plotter {
 public:
  explicit Plotter(int scale, PixelPoints& out) : scale_(scale), out_(out) {}
  void operator()(int x, int y) {
    if (scale_ <= 1) {
      out_.push_back({x, y});
      return;
    }
    for (int j = 0; j < scale_; ++j)
      for (int i = 0; i < scale_; ++i) out_.push_back({x * scale_ + i, y * scale_ + j});
  }

 private:
  int scale_;
  PixelPoints& out_;
};

void drawBox(Plotter& plot, int pen, int top, int w, int h) {
  for (int x = pen; x < pen + w; ++x) {
    plot(x, top);
    plot(x, top + h - 1);
  }
  for (int y = top + 1; y <= top + h - 2; ++y) {
    plot(pen, y);
    plot(pen + w - 1, y);
  }
}

}  // namespace

TextRaster rasterizeText(std::string_view text, const BitmapFont& font,
                         const TextOptions& options) {
  TextRaster out;
  Plotter plot(options.scale, out.points);
  const int lineHeight = options.lineHeight.value_or(font.lineHeight);
  const int spacing = options.letterSpacing;
  const int boxAdvance = std::max(3, static_cast<int>(roundHalfUp(0.75 * font.cellH)));

  int lines = 1, top = 0, pen = 0, blockWidth = 0;
  auto endLine = [&] {
    blockWidth = std::max(blockWidth, pen > 0 ? pen - spacing : 0);
    pen = 0;
  };
  for (size_t i = 0; i < text.size();) {
    char32_t ch = nextCodePoint(text, i);
    if (ch == U'\r') continue;
    if (ch == U'\n') {
      endLine();
      top += lineHeight;
      ++lines;
      continue;
    }
    auto glyph = font.glyphs.find(ch);
    if (glyph != font.glyphs.end()) {
      const auto& rows = glyph->second.rows;
      for (size_t r = 0; r < rows.size(); ++r) {
        unsigned bits = rows[r];
        for (int c = 0; bits != 0; ++c, bits = (bits << 1) & 0xFF)
          if (bits & 0x80) plot(pen + c, top + static_cast<int>(r));
      }
      pen += glyph->second.w + spacing;
      continue;
    }
    if (std::find(out.missing.begin(), out.missing.end(), ch) == out.missing.end())
      out.missing.push_back(ch);
    if (options.tofu) {
      drawBox(plot, pen, top, boxAdvance - 1, font.cellH - 1);
      pen += boxAdvance + spacing;
    }
  }
  endLine();
  out.width = blockWidth * options.scale;
  out.height = text.empty() ? 0 : lines * lineHeight * options.scale;
  return out;
}

}  // namespace zek
