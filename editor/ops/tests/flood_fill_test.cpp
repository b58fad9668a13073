#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "ops/pixel/stamp.hpp"

namespace zek {
namespace {

// The plainest statement of a fill: a pixel-at-a-time search over the four neighbours of the
// seed's index in the sample, inside the mask, each reached pixel written with the ink's value
// at it (or the colour).
Bytes fillByPixels(Bytes out, const Bytes& sample, int w, int h, int x, int y, int color,
                   const std::optional<SelectionMask>& mask, const Ink* ink,
                   std::optional<TileMode> wrap) {
  auto allowed = [&](std::int64_t i) { return !mask || (*mask)[i]; };
  const std::int64_t seed = std::int64_t{y} * w + x;
  if (!allowed(seed)) return out;
  const std::uint8_t target = sample[seed];
  std::vector<bool> seen(sample.size());
  std::vector<std::int64_t> stack{seed};
  seen[seed] = true;
  while (!stack.empty()) {
    const std::int64_t i = stack.back();
    stack.pop_back();
    const int px = static_cast<int>(i % w), py = static_cast<int>(i / w);
    const int value = ink ? ink->at(px, py) : color;
    if (value >= 0) out[i] = static_cast<std::uint8_t>(value);
    const PixelPoint next[4] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
    for (const PixelPoint& n : next) {
      const std::int64_t j = wrapIndex(n.x, n.y, w, h, wrap);
      if (j < 0 || seen[j] || sample[j] != target || !allowed(j)) continue;
      seen[j] = true;
      stack.push_back(j);
    }
  }
  return out;
}

// The fill over shapes that make a row-by-row fill turn back on itself (combs, a spiral, a
// checkerboard, noise), from several seeds, under every tile mode, with and without a mask
// (a disc with a notch), with a colour and with a dither ink that leaves every other pixel,
// writes what the pixel search writes; the output may start as the sample itself or differ.
TEST(FloodFill, SameAsAPixelSearch) {
  struct Shape {
    const char* name;
    std::function<std::uint8_t(int, int)> at;
  };
  constexpr int w = 17, h = 13;
  std::mt19937 rng(7);
  Bytes noise(w * h);
  for (auto& v : noise) v = static_cast<std::uint8_t>(rng() % 3);
  const Shape shapes[] = {
      {"blank", [](int, int) { return std::uint8_t{0}; }},
      {"comb from the top", [](int x, int y) { return std::uint8_t(x % 2 && y < h - 1); }},
      {"comb from the left", [](int x, int y) { return std::uint8_t(y % 2 && x > 0); }},
      {"checkerboard", [](int x, int y) { return std::uint8_t((x + y) % 2); }},
      {"spiral",
       [](int x, int y) {
         const int ring = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
         return std::uint8_t(ring % 2 == 1 && !(x == ring && y == ring + 1));
       }},
      {"noise", [&](int x, int y) { return noise[y * w + x]; }},
  };
  SelectionMask disc(w * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      disc[y * w + x] = (x - 8) * (x - 8) + (y - 6) * (y - 6) <= 30 && !(x == 8 && y < 4);
  const std::optional<SelectionMask> masks[] = {std::nullopt, disc};
  const std::optional<TileMode> modes[] = {std::nullopt, TileMode::X, TileMode::Y, TileMode::Both};
  const DitherMask pattern{2, 2, {1, 0, 0, 1}};
  const Ink dither{&pattern, 5, -1};
  const Ink* inks[] = {nullptr, &dither};
  for (const Shape& shape : shapes) {
    Bytes sample(w * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) sample[y * w + x] = shape.at(x, y);
    Bytes painted = sample;
    for (auto& v : painted) v = static_cast<std::uint8_t>(v + 6);
    for (const auto& mask : masks)
      for (const auto& mode : modes)
        for (const Ink* ink : inks)
          for (const Bytes* output : {&sample, &painted})
            for (int seed = 0; seed < w * h; seed += 7) {
              const int x = seed % w, y = seed / w;
              EXPECT_EQ(floodFill(*output, sample, w, h, x, y, 4, mask, ink, mode),
                        fillByPixels(*output, sample, w, h, x, y, 4, mask, ink, mode))
                  << shape.name << " from " << x << "," << y;
            }
  }
}

}  // namespace
}  // namespace zek
