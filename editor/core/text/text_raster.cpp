/*
 * Lays text out with a pen position in unscaled font pixels and collects the lit pixels as points.
 * The main loop decodes one code point at a time, looks up its glyph and passes set bits to the
 * Plotter, which alone applies scale, origin and clip. Line ends feed the block width, which is
 * scaled only at the end.
 */
#include "core/text/text_raster.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/util/rounding.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {

using i64 = std::int64_t;

class Plotter {
 public:
  Plotter(const TextOptions& options, PixelPoints& out)
      : scale_(std::max(options.scale, 1)),
        ox_(options.origin.x),
        oy_(options.origin.y),
        clip_(options.clip),
        out_(out) {}
  void operator()(i64 x, i64 y) {
    const i64 left = ox_ + x * scale_, top = oy_ + y * scale_;
    // Skips a scaled block that lies wholly outside before looping over its pixels. The right and
    // bottom edges count as inside, so a block starting exactly on them is kept.
    if (clip_ && (left > clip_->right || top > clip_->bottom || left + scale_ <= clip_->left ||
                  top + scale_ <= clip_->top))
      return;
    for (int j = 0; j < scale_; ++j) {
      for (int i = 0; i < scale_; ++i) {
        const i64 px = ox_ + x * scale_ + i, py = oy_ + y * scale_ + j;
        if (clip_ && !clip_->contains(px, py)) continue;
        out_.push_back({static_cast<int>(px), static_cast<int>(py)});
      }
    }
  }

 private:
  int scale_;
  i64 ox_, oy_;
  std::optional<ClipBox> clip_;
  PixelPoints& out_;
};

void drawBox(Plotter& plot, i64 pen, i64 top, i64 w, i64 h) {
  for (i64 x = pen; x < pen + w; ++x) {
    plot(x, top);
    plot(x, top + h - 1);
  }
  // Leaves out the first and last row, whose corners the loop above has already plotted.
  for (i64 y = top + 1; y <= top + h - 2; ++y) {
    plot(pen, y);
    plot(pen + w - 1, y);
  }
}

int clampToInt(i64 v) {
  return static_cast<int>(std::clamp<i64>(v, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TextRaster rasterizeText(std::string_view text, const BitmapFont& font,
                         const TextOptions& options) {
  TextRaster out;
  Plotter plot(options, out.points);
  const i64 lineHeight = options.lineHeight.value_or(font.lineHeight);
  const i64 spacing = options.letterSpacing;
  // A cellH of 6 gives 4.5, rounded up to 5. The box is drawn one column narrower than this, which
  // leaves a gap before the next character.
  const int boxAdvance = std::max(3, static_cast<int>(roundHalfUp(0.75 * font.cellH)));

  i64 lines = 1, top = 0, pen = 0, blockWidth = 0;
  auto endLine = [&] {
    // Takes off the spacing added after the last character: two glyphs of advance 5 with spacing 1
    // leave the pen at 12 and the width at 11.
    blockWidth = std::max<i64>(blockWidth, pen > 0 ? pen - spacing : 0);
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
        // Shifts the row left until no bit remains, so 0xA0 plots columns 0 and 2.
        for (int c = 0; bits != 0; ++c, bits = (bits << 1) & 0xFF)
          if (bits & 0x80) plot(pen + c, top + static_cast<i64>(r));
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
  out.width = clampToInt(blockWidth * options.scale);
  out.height = text.empty() ? 0 : clampToInt(lines * lineHeight * options.scale);
  return out;
}

}  // namespace zek
