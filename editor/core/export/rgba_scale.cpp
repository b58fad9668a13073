/*
 * Magnifies RGBA pixels by walking the destination and looking up the source pixel behind each
 * position, so clipping is settled by the loop bounds. enlargeRgba sizes the target first and lets
 * blitScaled fill it from the origin.
 */
#include "core/export/rgba_scale.hpp"

#include <algorithm>
#include <cstring>

namespace zek {

void blitScaled(const std::vector<std::uint8_t>& src, int srcW, int srcH, int scale,
                RgbaImage& dest, int x, int y) {
  if (scale < 1 || srcW <= 0 || srcH <= 0) return;
  // A buffer shorter than its stated size is ignored whole, which keeps the row pointers below
  // inside src.
  if (src.size() < static_cast<std::size_t>(srcW) * srcH * 4) return;
  const int outW = srcW * scale, outH = srcH * scale;
  const int x0 = std::max(0, x), x1 = std::min(dest.width, x + outW);
  if (x1 <= x0) return;
  for (int oy = std::max(0, y); oy < std::min(dest.height, y + outH); ++oy) {
    // With y = 10 and scale 3, output rows 10 to 12 read source row 0 and row 13 reads row 1.
    const std::uint8_t* row = src.data() + static_cast<std::size_t>((oy - y) / scale) * srcW * 4;
    std::uint8_t* out = dest.rgba.data() + (static_cast<std::size_t>(oy) * dest.width + x0) * 4;
    for (int ox = x0; ox < x1; ++ox, out += 4) {
      std::memcpy(out, row + static_cast<std::size_t>((ox - x) / scale) * 4, 4);
    }
  }
}

RgbaImage enlargeRgba(const std::vector<std::uint8_t>& src, int width, int height, int scale) {
  scale = std::max(1, scale);
  RgbaImage out{width * scale, height * scale, {}};
  if (scale == 1) {
    out.rgba = src;
    return out;
  }
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
  blitScaled(src, width, height, scale, out, 0, 0);
  return out;
}

}  // namespace zek
