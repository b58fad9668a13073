#include <cmath>
#include <numbers>

#include "core/util/rounding.hpp"
#include "core/warp/warp.hpp"

namespace zek {

Bytes quarterTurn(const Bytes& px, int w, int h, int turns) {
  const int k = static_cast<int>(modNonNeg(std::int64_t{turns}, std::int64_t{4}));
  if (k == 0) return px;
  Bytes out(px.size(), 0);
  auto in = [&](int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t v = 0;
      if (k == 1) v = in(y, h - 1 - x);
      if (k == 2) v = in(w - 1 - x, h - 1 - y);
      if (k == 3) v = in(w - 1 - y, x);
      out[static_cast<std::size_t>(y) * w + x] = v;
    }
  }
  return out;
}

Result<Bytes> rotateWarp(const Bytes& px, int w, int h, double theta) {
  const double q = theta / (std::numbers::pi / 2);
  const double k = roundHalfUp(q);
  if (w == h && std::abs(q - k) < 1e-9) {
    return quarterTurn(px, w, h, static_cast<int>(modNonNeg(k, 4.0)));
  }
  Bytes out(px.size(), 0);
  Supersampler image(px, w, h);
  const double c = std::cos(-theta), s = std::sin(-theta);
  for (int y = 0; y < h; ++y) {
    const double b = y + 0.5 - h / 2.0;
    for (int x = 0; x < w; ++x) {
      const double a = x + 0.5 - w / 2.0;
      out[static_cast<std::size_t>(y) * w + x] =
          image.at(a * c - b * s + w / 2.0, a * s + b * c + h / 2.0);
    }
  }
  if (image.error()) return fail(*image.error());
  return out;
}

}  // namespace zek
