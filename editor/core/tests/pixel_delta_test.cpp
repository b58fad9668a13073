#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "core/history/pixel_delta.hpp"

namespace zek {
namespace {

Bytes noise(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& v : out) v = static_cast<std::uint8_t>(rng());
  return out;
}

std::size_t differing(const Bytes& a, const Bytes& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// Each case: a change of a 256 × 256 buffer, and the most bytes the delta may keep per
// changed pixel (besides a fixed 128).
struct DeltaCase {
  const char* what;
  Bytes before, after;
  double maxBytesPerPixel;
};

std::vector<DeltaCase> deltaCases() {
  constexpr std::size_t n = 256 * 256;
  const Bytes blank(n, 0), rough = noise(n, 1), other = noise(n, 2);
  std::vector<DeltaCase> cases;
  cases.push_back({"every pixel, both sides noise", rough, other, 2.05});
  cases.push_back({"a fill over noise", rough, Bytes(n, 7), 1.05});
  cases.push_back({"a fill over blank", blank, Bytes(n, 7), 0.01});
  Bytes rect = rough;
  for (int y = 40; y < 200; ++y)
    for (int x = 10; x < 250; ++x) rect[y * 256 + x] = 3;
  cases.push_back({"a filled rectangle over noise", rough, rect, 1.1});
  Bytes dither = blank;
  for (std::size_t i = 0; i < n; i += 2) dither[i] = 5;
  cases.push_back({"every other pixel over blank", blank, dither, 2.1});
  Bytes sparse = rough;
  for (std::size_t i = 0; i < n; i += 97) sparse[i] ^= 0x55;
  cases.push_back({"scattered pixels", rough, sparse, 6.2});
  Bytes gaps = blank;
  for (std::size_t i : {0u, 2u, 5u, 9u, 14u, 65535u}) gaps[i] = 9;  // gaps of 1, 2, 3, 4
  cases.push_back({"gaps of one to four pixels and both ends", blank, gaps, 6});
  return cases;
}

// Built from the two buffers, or from the list of changed positions (as a stroke keeps them,
// here last first), the delta writes either side back and stays within its budget.
TEST(PixelDelta, WritesBothWaysAndStaysSmall) {
  for (const DeltaCase& c : deltaCases()) {
    const std::size_t changed = differing(c.before, c.after);
    std::vector<std::uint32_t> positions;
    Bytes was, now;
    for (std::size_t i = c.before.size(); i-- > 0;) {
      if (c.before[i] == c.after[i]) continue;
      positions.push_back(static_cast<std::uint32_t>(i));
      was.push_back(c.before[i]);
      now.push_back(c.after[i]);
    }
    const PixelDelta deltas[] = {PixelDelta::between(c.before, c.after),
                                 PixelDelta::of(positions, was, now)};
    for (const PixelDelta& delta : deltas) {
      EXPECT_EQ(delta.count(), changed) << c.what;
      Bytes buffer = c.before;
      delta.write(buffer, true);
      EXPECT_EQ(buffer, c.after) << c.what;
      delta.write(buffer, false);
      EXPECT_EQ(buffer, c.before) << c.what;
      EXPECT_LE(static_cast<double>(delta.heldBytes()), c.maxBytesPerPixel * changed + 128)
          << c.what << ": " << delta.heldBytes() << " bytes for " << changed << " pixels";
    }
  }
}

TEST(PixelDelta, EqualBuffersGiveAnEmptyDelta) {
  const Bytes a = noise(1000, 3);
  EXPECT_TRUE(PixelDelta::between(a, a).empty());
  EXPECT_TRUE(PixelDelta::between({}, {}).empty());
}

TEST(PixelDelta, ListsInAnyOrderAndBuffersOfAnotherSize) {
  // Positions out of order, a repeated one (its first entry counts), one past the buffer.
  const PixelDelta delta =
      PixelDelta::of({5, 1, 2, 5, 9}, Bytes{50, 10, 20, 55, 90}, Bytes{51, 11, 21, 56, 91});
  EXPECT_EQ(delta.count(), 4u);
  Bytes buffer{0, 10, 20, 0, 0, 50, 0};
  delta.write(buffer, true);
  EXPECT_EQ(buffer, (Bytes{0, 11, 21, 0, 0, 51, 0}));
  delta.write(buffer, false);
  EXPECT_EQ(buffer, (Bytes{0, 10, 20, 0, 0, 50, 0}));
  // A buffer shorter than the runs gets the part that fits.
  const PixelDelta wide = PixelDelta::between(Bytes(8, 0), Bytes(8, 4));
  Bytes shorter(5, 0);
  wide.write(shorter, true);
  EXPECT_EQ(shorter, Bytes(5, 4));
}

// The rectangle of the changed positions on a 10-pixel-wide canvas, from the runs: a run
// within one row gives its columns, a run over a row end the whole width, positions joined
// into one run (gaps of unchanged pixels inside) still give the outermost ones.
TEST(PixelDelta, BoundsOfTheChangedPositions) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> positions;
    std::optional<Rect> want;
  };
  const Case cases[] = {
      {"nothing", {}, std::nullopt},
      {"one pixel", {34}, Rect{4, 3, 1, 1}},
      {"a run inside a row", {21, 22, 23}, Rect{1, 2, 3, 1}},
      {"a run over the end of a row", {8, 9, 10, 11}, Rect{0, 0, 10, 2}},
      {"a column", {5, 15, 25, 35}, Rect{5, 0, 1, 4}},
      {"near pixels joined into one run", {41, 44, 47}, Rect{1, 4, 7, 1}},
      {"far corners in any order", {99, 0}, Rect{0, 0, 10, 10}},
      {"scattered", {52, 17, 63}, Rect{2, 1, 6, 6}},
  };
  for (const Case& c : cases) {
    const std::size_t n = c.positions.size();
    const PixelDelta delta = PixelDelta::of(c.positions, Bytes(n, 0), Bytes(n, 1));
    EXPECT_EQ(delta.bounds(10), c.want) << c.what;
  }
  Bytes before(100, 0), after(100, 0);
  after[57] = after[58] = 4;
  EXPECT_EQ(PixelDelta::between(before, after).bounds(10), (Rect{7, 5, 2, 1}));
  EXPECT_EQ(PixelDelta::between(before, after).bounds(0), std::nullopt);
}

}  // namespace
}  // namespace zek
