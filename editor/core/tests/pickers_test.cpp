/*
 * Tests the pixel pickers and the functions that move and flip pixels, on small row-major buffers
 * where cell (x, y) is y * w + x. Pickers return a Selection whose keys are "x,y" strings;
 * comparing keys checks the order too, while sameSet compares the area alone. The flood fill is
 * also checked against a simple search written here, over many shapes, seeds and tile modes.
 * Moving and flipping return a new buffer that is compared whole.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/selection/move_pixels.hpp"
#include "core/selection/pickers.hpp"

namespace zek {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a set of palette indices; the numbers are pixel values, not positions in the buffer.
IndexSet indexSet(std::initializer_list<int> indices) {
  IndexSet s;
  for (int i : indices) s.set(static_cast<std::size_t>(i));
  return s;
}

TEST(Pickers, ByIndexInRowOrder) {
  const Bytes buf{0, 2, 3, 2, 0, 1};  // 3 × 2
  EXPECT_EQ(selectOpaque(buf, 3, 2).keys(), (std::vector<std::string>{"1,0", "2,0", "0,1", "2,1"}));
  EXPECT_EQ(selectIndex(buf, 3, 2, 2).keys(), (std::vector<std::string>{"1,0", "0,1"}));
  // Index 0 can be picked like any other index; selectOpaque is the picker that leaves it out.
  EXPECT_EQ(selectIndex(buf, 3, 2, 0).keys(), (std::vector<std::string>{"0,0", "1,1"}));
  EXPECT_EQ(selectIndices(buf, 3, 2, indexSet({1, 3})).keys(),
            (std::vector<std::string>{"2,0", "2,1"}));
  EXPECT_TRUE(selectIndex(buf, 3, 2, 9).empty());
}

// 4 × 3:
//   1 1 0 1
//   0 1 0 1
//   1 0 0 1
const Bytes kFloodCanvas{1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1};

TEST(FloodSelect, ContiguousAreaAndWrap) {
  // With x wrapping, (0,0) joins (3,0) across the edge, column 3 leads down to (3,2), and that
  // wraps round to (0,2). Untiled, (0,2) stays out because (0,1) is transparent. A seed off the
  // canvas selects nothing, even when both axes wrap.
  struct Case {
    const char* name;
    int x, y;
    std::optional<TileMode> mode;
    std::vector<std::string> keys;
  };
  // The area comes in row order, left to right.
  const Case cases[] = {
      {"4-connected, no diagonals", 1, 1, std::nullopt, {"0,0", "1,0", "1,1"}},
      {"stops at the edge", 0, 0, std::nullopt, {"0,0", "1,0", "1,1"}},
      {"wraps in x across the left edge",
       0,
       0,
       TileMode::X,
       {"0,0", "1,0", "3,0", "1,1", "3,1", "0,2", "3,2"}},
      {"wraps in y", 0, 2, TileMode::Y, {"0,0", "1,0", "1,1", "0,2"}},
      {"seed off the canvas", 4, 0, TileMode::Both, {}},
      {"transparent area", 2, 1, std::nullopt, {"2,0", "2,1", "1,2", "2,2"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(floodSelect(kFloodCanvas, 4, 3, c.x, c.y, c.mode).keys(), c.keys) << c.name;
  }
}

TEST(FloodSelect, OverAnIndexSet) {
  // Neighbouring pixels of different indices join as long as both are in the set, so 1 and 2 form
  // one area. A seed whose own index is outside the set, the 3 at column 2, gives an empty
  // selection.
  const Bytes buf{1, 2, 3, 0, 2};  // 5 × 1
  EXPECT_EQ(floodSelectIndices(buf, 5, 1, 0, 0, indexSet({1, 2}), std::nullopt).keys(),
            (std::vector<std::string>{"0,0", "1,0"}));
  EXPECT_TRUE(floodSelectIndices(buf, 5, 1, 2, 0, indexSet({1, 2}), std::nullopt).empty());
  EXPECT_EQ(floodSelectIndices(buf, 5, 1, 4, 0, indexSet({1, 2}), TileMode::X).keys(),
            (std::vector<std::string>{"0,0", "1,0", "4,0"}));
}

// A pixel-at-a-time search over the four neighbours, the plainest statement of the area.
Selection floodByPixels(const Bytes& buf, int w, int h, int x, int y, const IndexSet& set,
                        std::optional<TileMode> mode) {
  Selection out;
  if (x < 0 || y < 0 || x >= w || y >= h || !set.test(buf[y * w + x])) return out;
  std::vector<bool> seen(buf.size());
  std::vector<PixelPoint> stack{{x, y}};
  // Pixels are marked when pushed, not when popped, so none enters the stack twice.
  seen[y * w + x] = true;
  while (!stack.empty()) {
    const PixelPoint p = stack.back();
    stack.pop_back();
    out.add(p.x, p.y);
    const PixelPoint next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (const PixelPoint& n : next) {
      // A negative index means the neighbour lies off an edge that does not wrap. It must be
      // tested before seen and buf are read.
      const std::int64_t i = wrapIndex(n.x, n.y, w, h, mode);
      if (i < 0 || seen[i] || !set.test(buf[i])) continue;
      seen[i] = true;
      // Coordinates are taken back from the index, so a neighbour reached across a wrapped edge is
      // stored by its place on the canvas and not as -1 or w.
      stack.push_back({static_cast<int>(i % w), static_cast<int>(i / w)});
    }
  }
  return out;
}

// Shapes that make a row-by-row fill turn back on itself: spirals, combs open on either side,
// rings that only close across a wrapping edge, checkerboards (no two pixels joined), and
// a random scatter; each from several seeds and under every tile mode.
TEST(FloodSelect, SameAreaAsAPixelSearch) {
  struct Shape {
    const char* name;
    int w, h;
    std::function<std::uint8_t(int, int)> at;
  };
  // A fixed start value gives the same noise on every run, so a failure can be repeated. The upper
  // bits are used because the low bits of such a generator repeat after short periods.
  std::uint32_t state = 12345;
  Bytes noise(23 * 17);
  for (auto& v : noise) {
    state = state * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>((state >> 16) % 3);
  }
  const Shape shapes[] = {
      {"blank", 9, 7, [](int, int) { return std::uint8_t{0}; }},
      {"comb from the top", 15, 9,
       [](int x, int y) { return std::uint8_t(x % 2 == 1 && y < 8 ? 1 : 0); }},
      {"comb from the bottom", 15, 9,
       [](int x, int y) { return std::uint8_t(x % 2 == 1 && y > 0 ? 1 : 0); }},
      {"checkerboard", 8, 8, [](int x, int y) { return std::uint8_t((x + y) % 2); }},
      {"spiral", 13, 13,
       [](int x, int y) {
         // The ring number is the distance to the nearest edge, 0 to 6. Odd rings are walls with a
         // single gap at (ring, ring + 1), for instance (1, 2) in ring 1, through which the areas
         // on both sides connect.
         const int ring = std::min(std::min(x, y), std::min(12 - x, 12 - y));
         const bool wall = ring % 2 == 1 && !(x == ring && y == ring + 1);
         return std::uint8_t(wall ? 1 : 0);
       }},
      {"border of another index", 10, 6,
       [](int x, int y) { return std::uint8_t(x == 0 || x == 9 || y == 0 || y == 5 ? 2 : 0); }},
      {"noise", 23, 17, [&](int x, int y) { return noise[y * 23 + x]; }},
  };
  const std::optional<TileMode> modes[] = {std::nullopt, TileMode::X, TileMode::Y, TileMode::Both};
  // The sets with two members let areas run across pixels of different indices, which a fill
  // matching just the seed's own index would miss.
  const IndexSet sets[] = {indexSet({0}), indexSet({1}), indexSet({0, 2}), indexSet({1, 2})};
  for (const Shape& shape : shapes) {
    Bytes buf(static_cast<std::size_t>(shape.w) * shape.h);
    for (int y = 0; y < shape.h; ++y)
      for (int x = 0; x < shape.w; ++x) buf[y * shape.w + x] = shape.at(x, y);
    for (const auto& mode : modes)
      for (const IndexSet& set : sets)
        for (int seed = 0; seed < shape.w * shape.h; seed += 5) {
          // Every fifth cell serves as a seed, including cells whose index is not in the set;
          // there both fills must come out empty.
          const int x = seed % shape.w, y = seed / shape.w;
          const Selection want = floodByPixels(buf, shape.w, shape.h, x, y, set, mode);
          const Selection got = floodSelectIndices(buf, shape.w, shape.h, x, y, set, mode);
          EXPECT_EQ(got.size(), want.size()) << shape.name << " at " << x << "," << y;
          // The search above adds pixels in stack order, so the areas are compared as sets and not
          // by their keys.
          EXPECT_TRUE(got.sameSet(want)) << shape.name << " at " << x << "," << y;
        }
  }
}

TEST(FloodSelect, LargeAreaNeedsNoDeepCallStack) {
  const int w = 1024, h = 1024;
  Bytes buf(static_cast<std::size_t>(w) * h, 0);
  // A one-pixel-wide serpentine forces a path as long as half the canvas.
  for (int y = 1; y < h; y += 2) {
    // Each odd row is filled and gets one link cell in the row above it, alternating between the
    // right end (rows 0, 4, …) and the left (rows 2, 6, …). That makes 512 rows of 1024 cells plus
    // 512 links, 524800 in all.
    for (int x = 0; x < w; ++x) buf[static_cast<std::size_t>(y) * w + x] = 1;
    buf[static_cast<std::size_t>(y - 1) * w + ((y / 2) % 2 ? 0 : w - 1)] = 1;
  }
  EXPECT_EQ(floodSelect(buf, w, h, 0, 1, std::nullopt).size(), std::size_t(w) * (h / 2) + h / 2);
}

TEST(SimilarColorIndices, ToleranceOnRgbaDistance) {
  // The expected sets fit half the Euclidean distance over the four channels. Opaque black against
  // transparent gives 255 / 2 = 127.5, and entry 3 gives about 127.9, so a tolerance of 128 takes
  // in both.
  const std::vector<std::uint32_t> colors{0x00000000, 0x0A000000 | 0xFF, 0x000000FF,
                                          0x14000000 | 0xFF};
  struct Case {
    int index;
    double tolerance;
    IndexSet want;
  };
  const Case cases[] = {
      {1, 0, indexSet({1})},
      {1, 5, indexSet({1, 2, 3})},  // red differs by 10: distance 5
      {1, 4, indexSet({1})},
      {2, 5, indexSet({1, 2})},
      {0, 128, indexSet({0, 1, 2, 3})},  // transparent is a candidate like any other
      {9, 1, indexSet({0, 9})},          // beyond the list: compares with 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(similarColorIndices(colors, c.index, c.tolerance), c.want)
        << c.index << " @" << c.tolerance;
  }
}

TEST(TranslateIndices, MovesWrapsAndDrops) {
  struct Case {
    const char* name;
    Bytes buf;
    int w, h, dx, dy;
    std::optional<TileMode> mode;
    Bytes want;
  };
  // Cells left behind become 0. In the x wrap case 5 goes from column 0 to 2 and 6 from column 1
  // to 3, which wraps to 0. Tiling in x alone still lets a pixel fall off the bottom.
  const Case cases[] = {
      {"by one", {5, 6, 0}, 3, 1, 1, 0, std::nullopt, {0, 5, 6}},
      {"falls off", {5, 6, 0}, 3, 1, 2, 0, std::nullopt, {0, 0, 5}},
      {"wraps in x", {5, 6, 0}, 3, 1, 2, 0, TileMode::X, {6, 0, 5}},
      {"x wrap leaves y bounded", {5, 6}, 1, 2, 0, 1, TileMode::X, {0, 5}},
      {"up and left wrapping", {0, 0, 0, 7}, 2, 2, -1, -1, TileMode::Both, {7, 0, 0, 0}},
      {"no move is a copy", {1, 2}, 2, 1, 0, 0, std::nullopt, {1, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(translateIndices(c.buf, c.w, c.h, c.dx, c.dy, std::nullopt, c.mode), c.want)
        << c.name;
  }
}

TEST(TranslateIndices, OnlyMaskedPixelsMoveAndOverwriteTheirTarget) {
  const Bytes buf{5, 6, 7};
  // The 5 moves over the unselected 6 and leaves 0 behind; the 7 is neither selected nor hit.
  const Bytes mask{1, 0, 0};
  EXPECT_EQ(translateIndices(buf, 3, 1, 1, 0, MaskView(mask), std::nullopt), (Bytes{0, 5, 7}));
}

TEST(FlipIndices, WithinCanvasOrMaskBox) {
  struct Case {
    const char* name;
    Bytes buf;
    int w, h;
    FlipAxis axis;
    std::optional<Bytes> mask;
    Bytes want;
  };
  // The mirror axis is the middle of the mask's bounding box, or of the canvas without a mask.
  // With columns 0 and 2 selected, 1 and 3 trade places while the unselected 2 between them stays.
  const Case cases[] = {
      {"whole row", {9, 5, 6, 0}, 4, 1, FlipAxis::X, std::nullopt, {0, 6, 5, 9}},
      {"mask box columns 1-2", {9, 5, 6, 0}, 4, 1, FlipAxis::X, Bytes{0, 1, 1, 0}, {9, 6, 5, 0}},
      {"mask box with an unselected cell inside",
       {1, 2, 3, 4},
       4,
       1,
       FlipAxis::X,
       Bytes{1, 0, 1, 0},
       {3, 2, 1, 4}},
      {"transparent cells do not move", {1, 0, 0}, 3, 1, FlipAxis::X, Bytes{1, 1, 0}, {0, 1, 0}},
      {"vertical", {1, 2, 3, 4}, 2, 2, FlipAxis::Y, std::nullopt, {3, 4, 1, 2}},
      {"empty mask: unchanged", {1, 2}, 2, 1, FlipAxis::X, Bytes{0, 0}, {1, 2}},
  };
  for (const auto& c : cases) {
    // No mask and an empty mask must stay distinct: the first flips the whole canvas, the second
    // changes nothing.
    const auto mask = c.mask ? std::optional<MaskView>(*c.mask) : std::nullopt;
    EXPECT_EQ(flipIndices(c.buf, c.w, c.h, c.axis, mask), c.want) << c.name;
  }
}

}  // namespace
}  // namespace zek
