#include "core/composite/entry_painter.hpp"

#include <algorithm>
#include <cstring>

#include "core/color/color_value.hpp"
#include "core/color/over_blend.hpp"
#include "core/util/rounding.hpp"

namespace zek {

namespace {

// Straight-alpha "over" (core/color/over_blend.hpp) of one palette colour on one pixel.
inline void blendPixel(std::uint8_t* d, const std::array<std::uint8_t, 4>& c) {
  const std::uint32_t a = c[3], A = d[3];
  if (A == 0) {
    std::memcpy(d, c.data(), 4);
    return;
  }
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
  for (std::size_t k = 1; k < 256; ++k) {
    std::memcpy(&word_[k], rgba_[k].data(), 4);
    kind_[k] = rgba_[k][3] == 0 ? 0 : rgba_[k][3] == 255 ? 1 : 2;
  }
}

// Opaque colours and index 0 are a select without branches; only translucent ones blend. A
// clip turns the indices it hides into 0.
template <bool kClipped>
void EntryPainter::drawRun(std::uint8_t* dst, const std::uint8_t* px, const std::uint8_t* clip,
                           std::size_t n) const {
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t k = px[i];
    if constexpr (kClipped) k = clip[i] ? k : 0;
    if (kind_[k] == 2) {
      blendPixel(dst + i * 4, rgba_[k]);
      continue;
    }
    std::uint32_t cur;
    std::memcpy(&cur, dst + i * 4, 4);
    cur = kind_[k] ? word_[k] : cur;
    std::memcpy(dst + i * 4, &cur, 4);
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
