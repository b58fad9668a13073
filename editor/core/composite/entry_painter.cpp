#include "core/composite/entry_painter.hpp"

#include <algorithm>
#include <cstring>

#include "core/color/color_value.hpp"
#include "core/util/rounding.hpp"

namespace zek {

namespace {

// n / d rounded half up, for n >= 0 and d > 0.
inline std::uint32_t divRound(std::uint32_t n, std::uint32_t d) {
  return (2 * n + d) / (2 * d);
}

// Straight-alpha "over" on exact integer products: the alpha is round(a + A·(255 − a) / 255),
// each channel round((c·a + C·A·(255 − a) / 255) / alpha), halves going up.
inline void blendPixel(std::uint8_t* d, const std::array<std::uint8_t, 4>& c) {
  const std::uint32_t a = c[3], A = d[3], rest = A * (255 - a);  // rest / 255 = A·(255 − a) / 255
  if (A == 0) {
    std::memcpy(d, c.data(), 4);
    return;
  }
  if (A == 255) {  // the alpha stays 255; the products share the constant denominator 255
    for (int i = 0; i < 3; ++i)
      d[i] = static_cast<std::uint8_t>(divRound(c[i] * a + d[i] * (255 - a), 255));
    return;
  }
  const std::uint32_t out = divRound(a * 255 + rest, 255);
  const std::uint32_t den = 255 * out;
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t v = divRound(255 * c[i] * a + d[i] * rest, den);
    d[i] = static_cast<std::uint8_t>(std::min<std::uint32_t>(v, 255));
  }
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

// Opaque colours and index 0 are a select without branches; only translucent ones blend.
void EntryPainter::draw(std::uint8_t* dst, const std::uint8_t* px, std::size_t n) const {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t k = px[i];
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

}  // namespace zek
