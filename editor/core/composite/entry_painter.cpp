#include "core/composite/entry_painter.hpp"

#include <algorithm>
#include <cstring>

#include "core/color/color_value.hpp"
#include "core/color/over_blend.hpp"
#include "core/util/rounding.hpp"

namespace zek {

namespace {

// Straight-alpha "over" (core/color/over_blend.hpp) of one palette colour on a pixel whose
// alpha is not 0 (over a clear pixel the colour is copied as it is).
inline void blendPixel(std::uint8_t* d, const std::array<std::uint8_t, 4>& c) {
  const std::uint32_t a = c[3], A = d[3];
  if (A == 255) {  // the alpha stays 255; the products share the constant denominator 255
    for (int i = 0; i < 3; ++i)
      d[i] = static_cast<std::uint8_t>(over::divRound(c[i] * a + d[i] * (255 - a), 255));
    return;
  }
  const std::uint32_t rest = over::rest(a, A), out = over::alpha(a, rest);
  for (int i = 0; i < 3; ++i)
    d[i] = static_cast<std::uint8_t>(over::channel(c[i], a, d[i], rest, out));
  d[3] = static_cast<std::uint8_t>(out);
}

}  // namespace

double drawOpacity(const DrawEntry& entry, bool useOpacity) {
  if (!entry.pixels) return 0;
  return useOpacity ? std::min(entry.opacity, 1.0) : 1;
}

EntryPainter::EntryPainter(const Palette& palette, double t) {
  const std::size_t n = std::min<std::size_t>(palette.colors.size(), 256);
  for (std::size_t k = 1; k < n; ++k) {
    const Rgba c = unpackColor(palette.colors[k]);
    const int a = t == 1 ? c.a : static_cast<int>(roundHalfUp(c.a * t));
    rgba_[k] = {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(a)};
  }
  keep_.fill(~0u);
  for (std::size_t k = 1; k < 256; ++k) {
    const std::uint8_t a = rgba_[k][3];
    if (a == 0) continue;
    std::memcpy(&word_[k], rgba_[k].data(), 4);
    keep_[k] = 0;
    blend_[k] = a == 255 ? 0 : 0xff;
  }
}

// Every pixel but one kind is a select without branches: index 0 (and a colour of alpha 0)
// keeps the pixel, any other colour replaces it — an opaque one always, a translucent one
// when the pixel is clear, since over a clear pixel a colour stays as it is. Only a
// translucent colour over a drawn pixel blends; on the first entries of a canvas that is
// rare, so a warped or irregular layer costs about what a regular one does. A clip turns the
// indices it hides into 0.
template <bool kClipped>
void EntryPainter::drawRun(std::uint8_t* dst, const std::uint8_t* px, const std::uint8_t* clip,
                           std::size_t n) const {
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t k = px[i];
    if constexpr (kClipped) k = clip[i] ? k : 0;
    std::uint8_t* const d = dst + i * 4;
    if (blend_[k] & d[3]) {
      blendPixel(d, rgba_[k]);
      continue;
    }
    std::uint32_t cur;
    std::memcpy(&cur, d, 4);
    cur = (cur & keep_[k]) | word_[k];
    std::memcpy(d, &cur, 4);
  }
}

// Over a clear pixel nothing blends and nothing is kept: the pixel is the index's word.
void EntryPainter::drawOverClear(std::uint8_t* rgba, const DrawEntry& entry, std::size_t start,
                                 std::size_t n) const {
  std::uint8_t* const dst = rgba + start * 4;
  const std::uint8_t* const px = entry.pixels->data() + start;
  if (entry.clip) {
    const std::uint8_t* const clip = entry.clip->data() + start;
    for (std::size_t i = 0; i < n; ++i) std::memcpy(dst + i * 4, &word_[clip[i] ? px[i] : 0], 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) std::memcpy(dst + i * 4, &word_[px[i]], 4);
  }
}

void EntryPainter::draw(std::uint8_t* dst, const std::uint8_t* px, const std::uint8_t* clip,
                        std::size_t n) const {
  if (clip) {
    drawRun<true>(dst, px, clip, n);
  } else {
    drawRun<false>(dst, px, nullptr, n);
  }
}

}  // namespace zek
