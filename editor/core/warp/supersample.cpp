#include "core/warp/supersample.hpp"

#include <cmath>

#include "core/warp/warp_messages.hpp"

namespace zek {

Bytes scale2x(const Bytes& px, int w, int h) {
  const std::size_t ow = static_cast<std::size_t>(w) * 2;
  Bytes out(ow * static_cast<std::size_t>(h) * 2, 0);
  auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t e = at(x, y);
      const std::uint8_t b = y > 0 ? at(x, y - 1) : e, hh = y + 1 < h ? at(x, y + 1) : e;
      const std::uint8_t d = x > 0 ? at(x - 1, y) : e, f = x + 1 < w ? at(x + 1, y) : e;
      std::uint8_t tl = e, tr = e, bl = e, br = e;
      if (b != hh && d != f) {
        if (d == b) tl = d;
        if (b == f) tr = f;
        if (d == hh) bl = d;
        if (hh == f) br = f;
      }
      const std::size_t o = static_cast<std::size_t>(y) * 2 * ow + static_cast<std::size_t>(x) * 2;
      out[o] = tl, out[o + 1] = tr, out[o + ow] = bl, out[o + ow + 1] = br;
    }
  }
  return out;
}

Result<Bytes> supersample8x(const Bytes& pixels, int w, int h) {
  if (w <= 0 || h <= 0) return Bytes{};
  const auto need = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 64;
  if (need > kMaxSupersampleBytes) return fail(warp_messages::supersampleTooLarge(w, h));
  Bytes img = scale2x(pixels, w, h);
  img = scale2x(img, w * 2, h * 2);
  return scale2x(img, w * 4, h * 4);
}

void Supersampler::build() {
  built_ = true;
  auto image = blockImage8x(src_, w_, h_);
  if (image) {
    image_ = std::move(image.value());
  } else {
    error_ = image.error();
  }
}

}  // namespace zek
