#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>

#include "core/warp/homography_rows.hpp"
#include "core/warp/prepared_warp.hpp"
#include "core/warp/shift.hpp"
#include "core/warp/warp.hpp"

namespace zek {
namespace {

// A w × h picture with a few colours and diagonal edges.
Bytes pattern(int w, int h) {
  Bytes px(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int v = (x * 7 + y * 3) % 11;
      px[y * w + x] = v < 3 ? 0 : v < 6 ? 3 : v < 9 ? 5 : 9;
    }
  }
  return px;
}

Bytes filled(int w, int h, std::uint8_t v) {
  return Bytes(static_cast<std::size_t>(w) * h, v);
}

TEST(Supersample, Scale2xSmoothsADiagonal) {
  const Bytes out = scale2x({1, 0, 0, 1}, 2, 2);
  EXPECT_EQ(out, (Bytes{1, 1, 0, 0,  //
                        1, 0, 1, 0,  //
                        0, 1, 0, 1,  //
                        0, 0, 1, 1}));
}

TEST(Supersample, PixelCentresReadTheSourcePixel) {
  const Bytes px = pattern(13, 7);
  Supersampler image(px, 13, 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) ASSERT_EQ(image.at(x + 0.5, y + 0.5), px[y * 13 + x]);
  }
  EXPECT_EQ(image.at(-0.01, 1), 0);
  EXPECT_EQ(image.at(13, 1), 0);
  EXPECT_EQ(image.at(std::nan(""), 1), 0);
  EXPECT_FALSE(image.error());
}

// w × h random indices of `colors` values (few colours make many Scale2x corners).
Bytes noise(int w, int h, int colors, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes px(static_cast<std::size_t>(w) * h);
  for (auto& v : px) v = static_cast<std::uint8_t>(rng() % colors);
  return px;
}

TEST(Supersample, TheBlocksHoldEveryCellOfThe8xImage) {
  struct Case {
    int w, h, colors;
  } cases[] = {{1, 1, 2},
               {5, 1, 3},
               {1, 6, 3},
               {7, 5, 2},
               {17, 9, 3},
               {12, 11, 200},
               // taller than the bands the 8× image is made in, ending just past one
               {3, 33, 2},
               {4, 70, 3},
               {2, 97, 2}};
  for (const Case& c : cases) {
    const Bytes px = noise(c.w, c.h, c.colors, static_cast<unsigned>(c.w * 31 + c.h));
    const Bytes want = supersample8x(px, c.w, c.h).value();
    Supersampler image(px, c.w, c.h);
    const BlockImage& blocks = image.blocks();
    const std::size_t w8 = static_cast<std::size_t>(c.w) * 8;
    for (std::size_t y = 0; y < static_cast<std::size_t>(c.h) * 8; ++y)
      for (std::size_t x = 0; x < w8; ++x)
        ASSERT_EQ(blocks.cell(x, y, static_cast<std::size_t>(c.w)), want[y * w8 + x])
            << c.w << "x" << c.h << " cell " << x << "," << y;
    EXPECT_LE(blocks.blocks.size(), (256 + px.size()) * 64) << "each block is stored once";
  }
}

TEST(Supersample, RefusesImagesOverTheBudget) {
  const Bytes big = filled(2049, 2048, 1);
  const auto ss = supersample8x(big, 2049, 2048);
  ASSERT_FALSE(ss.ok());
  EXPECT_EQ(ss.error(),
            "a 2049×2048 canvas is too large to warp: its 8× supersample would exceed 256 MiB");
  EXPECT_EQ(rotateWarp(big, 2049, 2048, 0.3).error(), ss.error());
  // Paths that copy pixels need no 8× image.
  EXPECT_FALSE(rotateWarp(big, 2049, 2048, 0).ok());  // 0° on a non-square canvas samples
  const Bytes square = filled(2100, 2100, 2);
  EXPECT_EQ(rotateWarp(square, 2100, 2100, std::numbers::pi / 2).value(), square);
  EXPECT_EQ(puppetWarp(big, 2049, 2048, {{{1, 1}, {2, 1}}}).value()[0], 0);
}

TEST(RotateWarp, QuarterTurnsAreExactOnSquareCanvases) {
  const Bytes px = pattern(16, 16);
  auto in = [&](int x, int y) { return px[y * 16 + x]; };
  struct Case {
    double degrees;
    int turns;
  } cases[] = {{90, 1}, {180, 2}, {270, 3}, {-90, 3}, {360, 0}, {450, 1}, {90 + 1e-12, 1}};
  for (const Case& c : cases) {
    const Bytes out = warpPixels(px, 16, 16, RotateParams{c.degrees}).value();
    EXPECT_EQ(out, quarterTurn(px, 16, 16, c.turns)) << c.degrees;
  }
  const Bytes cw = quarterTurn(px, 16, 16, 1);
  EXPECT_EQ(cw[0 * 16 + 0], in(0, 15));  // clockwise: the bottom-left comes to the top-left
  EXPECT_EQ(cw[0 * 16 + 15], in(0, 0));
}

TEST(RotateWarp, NonSquareCanvasesAreSampled) {
  const Bytes full = filled(16, 8, 5);
  const Bytes turned = warpPixels(full, 16, 8, RotateParams{90}).value();
  EXPECT_EQ(turned[0], 0);           // a corner falls off the canvas
  EXPECT_EQ(turned[4 * 16 + 8], 5);  // the centre stays
  const Bytes px = pattern(16, 8);
  EXPECT_EQ(warpPixels(px, 16, 8, RotateParams{0}).value(), px);
}

TEST(MeshWarp, GridPointsAndWholeShiftsCopyExactly) {
  const Bytes px = pattern(12, 9);
  const auto xs = evenLines(12, 3), ys = evenLines(9, 2);
  MeshParams mesh{3, 2, gridPoints(xs, ys), std::nullopt, std::nullopt};
  EXPECT_EQ(warpPixels(px, 12, 9, mesh).value(), px);
  for (Point& p : mesh.points) p.x += 2, p.y -= 1;
  const Bytes out = warpPixels(px, 12, 9, mesh).value();
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 12; ++x) {
      const int sx = x - 2, sy = y + 1;
      const int want = sx >= 0 && sy < 9 ? px[sy * 12 + sx] : 0;
      ASSERT_EQ(out[y * 12 + x], want) << x << "," << y;
    }
  }
}

TEST(MeshWarp, LaterCellsWinWhereAFoldOverlaps) {
  // Left half 1, right half 2; the right cell is folded back over the left one.
  const Bytes px = {1, 1, 2, 2,  //
                    1, 1, 2, 2};
  MeshParams mesh{
      2, 1, {{0, 0}, {2, 0}, {0, 0}, {0, 2}, {2, 2}, {0, 2}}, std::nullopt, std::nullopt};
  EXPECT_EQ(warpPixels(px, 4, 2, mesh).value(), (Bytes{2, 2, 0, 0, 2, 2, 0, 0}));
}

TEST(BezierMeshWarp, StraightHandlesReproduceTheSource) {
  const Bytes px = pattern(9, 6);
  BezierMesh m{1, 1, {{0, 0}, {9, 0}, {0, 6}, {9, 6}}, {}, {}, std::nullopt, std::nullopt};
  m.hEdges = {{{3, 0}, {6, 0}}, {{3, 6}, {6, 6}}};
  m.vEdges = {{{0, 2}, {0, 4}}, {{9, 2}, {9, 4}}};
  EXPECT_EQ(warpPixels(px, 9, 6, BezierMeshParams{m, 4}).value(), px);
  EXPECT_EQ(warpPixels(px, 9, 6, BezierMeshParams{m, std::nullopt}).value(), px);
}

// An n × n Bézier mesh over a w × h canvas with straight handles, each handle then moved by
// `push` (its sign alternating along the mesh).
BezierMesh bezierGrid(int n, int w, int h, double push) {
  BezierMesh m{n, n, {}, {}, {}, std::nullopt, std::nullopt};
  const auto xs = evenLines(w, n), ys = evenLines(h, n);
  m.anchors = gridPoints(xs, ys);
  const auto handle = [&](Point a, Point b, int k) {
    const double s = k % 2 ? push : -push;
    return HandlePair{{a.x + (b.x - a.x) / 3 + s, a.y + (b.y - a.y) / 3 - s},
                      {a.x + 2 * (b.x - a.x) / 3 - s, a.y + 2 * (b.y - a.y) / 3 + s}};
  };
  const auto at = [&](int c, int r) {
    return m.anchors[static_cast<std::size_t>(r * (n + 1) + c)];
  };
  for (int r = 0; r <= n; ++r)
    for (int c = 0; c < n; ++c) m.hEdges.push_back(handle(at(c, r), at(c + 1, r), r + c));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c <= n; ++c) m.vEdges.push_back(handle(at(c, r), at(c, r + 1), r + c));
  return m;
}

// A mesh warp is planned before anything is allocated, triangle by triangle: a mesh near the
// canvas keeps within the limit at the largest size and subdivision, one whose handles or
// points lie far out, where every triangle covers most of the canvas, is refused naming its
// plan and the limit.
TEST(MeshWarps, ArePlannedAndRefusedPastTheirLimit) {
  // A 8 × 8 mesh over a quarter of the canvas at the largest subdivision: the largest mesh
  // (32 × 32 cells, 16 times as many triangles the same size) keeps within the limit.
  const std::uint64_t part = plannedBezierMeshWork(bezierGrid(8, 50, 50, 1), 64, 200, 200).value();
  EXPECT_LT(part * 16, kMaxMeshWarpWork);
  const Bytes px = pattern(200, 200);
  const auto far = warpPixels(px, 200, 200, BezierMeshParams{bezierGrid(32, 200, 200, 1e6), 64});
  EXPECT_EQ(far.error(),
            "a bezier mesh warp of 32x32 cells at subdiv 64 on a 200×200 canvas plans more than "
            "60000000 steps of work, the most one warp may take (keep the mesh near the canvas, "
            "or use fewer cells or a lower subdiv)");
  EXPECT_TRUE(warpPixels(px, 200, 200, BezierMeshParams{bezierGrid(4, 200, 200, 3), 16}));

  // 32 × 32 cells whose points alternate a million pixels off the corners, on a canvas large
  // enough for their 2,048 triangles to pass the limit.
  const Bytes large = pattern(400, 400);
  const auto xs = evenLines(400, 32), ys = evenLines(400, 32);
  MeshParams mesh{32, 32, gridPoints(xs, ys), std::nullopt, std::nullopt};
  EXPECT_TRUE(warpPixels(large, 400, 400, mesh));
  for (std::size_t i = 0; i < mesh.points.size(); ++i) {
    mesh.points[i] = {i % 2 ? 1e6 : -1e6, (i / 33) % 2 ? 1e6 : -1e6};
  }
  EXPECT_EQ(warpPixels(large, 400, 400, mesh).error(),
            "a mesh warp of 32x32 cells on a 400×400 canvas plans more than 60000000 steps of "
            "work, the most one warp may take (keep the mesh near the canvas, or use fewer cells "
            "or a lower subdiv)");
}

TEST(PuppetWarp, WholeShiftsAndPinnedCentres) {
  const Bytes px = pattern(10, 10);
  const Bytes shifted = puppetWarp(px, 10, 10, {{{4, 4}, {7, 2}}}).value();
  EXPECT_EQ(
      shifted,
      warpPixels(px, 10, 10,
                 MeshParams{1, 1, {{3, -2}, {13, -2}, {3, 8}, {13, 8}}, std::nullopt, std::nullopt})
          .value());
  EXPECT_EQ(shifted[0 * 10 + 3], px[2 * 10 + 0]);
  EXPECT_NE(puppetWarp(px, 10, 10, {{{4, 4}, {4.5, 4}}}).value(), px);
  EXPECT_EQ(puppetWarp(px, 10, 10, {}).value(), px);

  Bytes dot(100, 3);
  dot[1 * 10 + 1] = 9;
  const std::vector<PuppetPin> pins = {{{1.5, 1.5}, {5.5, 5.5}}, {{8, 8}, {9, 9}}};
  EXPECT_EQ(rigidMlsPoint({5.5, 5.5}, pins), (Point{1.5, 1.5}));
  EXPECT_EQ(puppetWarp(dot, 10, 10, pins).value()[5 * 10 + 5], 9);
}

// A puppet warp weighs every pin at every pixel: more pins times pixels than the budget is
// refused before anything is allocated, naming both. Pins that all move alike are a shift,
// whatever their number.
TEST(PuppetWarp, RefusesWarpsPlanningMoreThanTheBudget) {
  const Bytes px(2000 * 2000, 1);
  std::vector<PuppetPin> pins;
  for (int i = 0; i < 6; ++i) pins.push_back({{double(i), 0}, {double(i), 1.5 * i}});
  EXPECT_EQ(warpPixels(px, 2000, 2000, PuppetParams{pins}).error(),
            "a puppet warp of 6 pins on a 2000×2000 canvas plans too much work: 24000000 steps, "
            "at most 20000000 in one warp (use fewer pins)");
  std::vector<PuppetPin> alike;
  for (int i = 0; i < 1000; ++i) alike.push_back({{double(i), 0}, {double(i), 1}});
  EXPECT_EQ(puppetWarp(px, 2000, 2000, alike).value().size(), px.size());
}

TEST(FreeTransformWarp, ShiftsCollinearCornersAndScaling) {
  const Bytes px = pattern(8, 6);
  const Quad src = canvasCorners(8, 6);
  Quad moved = src;
  for (Point& p : moved) p.x -= 1, p.y += 2;
  EXPECT_EQ(freeTransformWarp(px, 8, 6, moved, src).value(), shiftPixels(px, 8, 6, {-1, 2}));
  const Quad line = {Point{0, 0}, Point{4, 0}, Point{8, 0}, Point{2, 0}};
  EXPECT_EQ(warpPixels(px, 8, 6, FreeTransformParams{line, std::nullopt}).value(), Bytes(48, 0));
  const Quad doubled = {Point{0, 0}, Point{16, 0}, Point{16, 12}, Point{0, 12}};
  Bytes halves(48, 5);
  for (int y = 0; y < 6; ++y) halves[y * 8] = halves[y * 8 + 1] = 3;
  const Bytes big = freeTransformWarp(halves, 8, 6, doubled, src).value();
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(big[y * 8 + x], x < 4 ? 3 : 5) << x << "," << y;
  }
}

// The free transform by its definition: each pixel centre through the homography into the
// plain 8× image.
Bytes freeTransformByDefinition(const Bytes& image, int w, int h, const Quad& corners) {
  Bytes out(static_cast<std::size_t>(w) * h, 0);
  const auto k = solveHomography(corners, canvasCorners(w, h));
  if (!k) return out;
  const auto& m = *k;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double d = m[6] * cx + m[7] * cy + 1;
      if (!(std::abs(d) >= 1e-12)) continue;
      const double X = std::floor(8 * ((m[0] * cx + m[1] * cy + m[2]) / d));
      const double Y = std::floor(8 * ((m[3] * cx + m[4] * cy + m[5]) / d));
      if (X >= 0 && Y >= 0 && X < 8.0 * w && Y < 8.0 * h)
        out[static_cast<std::size_t>(y) * w + x] =
            image[static_cast<std::size_t>(Y) * w * 8 + static_cast<std::size_t>(X)];
    }
  }
  return out;
}

// The pattern with flat patches of one colour, whose 8× blocks are uniform, beside edges.
Bytes patches(int w, int h) {
  Bytes px = pattern(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x / 23 + y / 9) % 3 == 0) px[static_cast<std::size_t>(y) * w + x] = (x / 23) % 2 ? 5 : 0;
  return px;
}

// Quads of a w × h layer: drags, halves, mirrors, perspectives and random ones.
std::vector<Quad> testQuads(int w, int h) {
  const double W = w, H = h;
  std::vector<Quad> quads = {
      {Point{0, 0}, Point{W + 35, 17.5}, Point{W, H}, Point{0, H}},          // a dragged corner
      {Point{0, 0}, Point{2 * W, 0}, Point{2 * W, 2 * H}, Point{0, 2 * H}},  // exact halves
      {Point{W, 0}, Point{0, 0}, Point{0, H}, Point{W, H}},                  // mirrored
      {Point{140, 0}, Point{160, 0}, Point{W + 900, H}, Point{-900, H}},     // steep perspective
      {Point{0, 0}, Point{W, 0}, Point{W * 0.55, H * 0.5}, Point{W * 0.45, H * 0.5}},  // horizon
      {Point{20, -5}, Point{W - 13, 9}, Point{W - 30, H + 4}, Point{7, H - 2}},
      {Point{100, 10}, Point{103, 10}, Point{103, 12}, Point{100, 12}},  // shrunk to a dot
      {Point{0, 0}, Point{W + 0.7, 0.35}, Point{W, H}, Point{0, H}},     // a small drag
      {Point{0.2, -1.5}, Point{W + 0.2, 1.5}, Point{W - 0.2, H + 1.5}, Point{-0.2, H - 1.5}},
      {Point{-0.5, 0.25}, Point{W * 1.01, 0.25}, Point{W * 1.01, H}, Point{-0.5, H}},
      {Point{W * 0.3, -H}, Point{W * 1.4, H * 0.2}, Point{W * 0.6, H * 2},
       Point{-W * 0.5, H}},  // turned and bent
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> along(-0.5, 1.5);
  for (int i = 0; i < 40; ++i) {
    Quad q;
    for (Point& p : q) p = {along(rng) * W, along(rng) * H};
    quads.push_back(q);
  }
  return quads;
}

TEST(FreeTransformWarp, EveryPixelIsTheOneItsCentreMapsTo) {
  // Rows of 300 pixels take several walked segments and a shorter last one.
  const int w = 300, h = 37;
  const std::vector<Quad> quads = testQuads(w, h);
  for (const Bytes& px : {pattern(w, h), patches(w, h)}) {
    const Bytes image = supersample8x(px, w, h).value();
    Supersampler kept(px, w, h);  // one 8x image for every warp, as a session keeps it
    for (std::size_t i = 0; i < quads.size(); ++i) {
      const auto got = freeTransformWarp(px, w, h, quads[i], canvasCorners(w, h), kept);
      ASSERT_TRUE(got.ok());
      EXPECT_EQ(got.value(), freeTransformByDefinition(image, w, h, quads[i])) << "quad " << i;
    }
  }
}

// The walk eight pixels at a time (where the processor has AVX2) and the portable walk give
// the same bytes, the per-pixel mapping's, on rows of a few eights and a rest, rows shorter
// than eight, and many Scale2x corners; each writes every pixel of a used buffer.
TEST(SampleHomography, TheFastestAndThePortableWalkGiveTheDefinition) {
  const struct { int w, h; } sizes[] = {{300, 37}, {133, 20}, {5, 9}};
  for (const auto [w, h] : sizes) {
    const std::vector<Quad> quads = testQuads(w, h);
    for (const Bytes& px : {pattern(w, h), patches(w, h), noise(w, h, 3, 9)}) {
      const Bytes image = supersample8x(px, w, h).value();
      Supersampler kept(px, w, h);
      for (std::size_t i = 0; i < quads.size(); ++i) {
        const auto k = solveHomography(quads[i], canvasCorners(w, h));
        if (!k) continue;
        const Bytes want = freeTransformByDefinition(image, w, h, quads[i]);
        for (const RowWalk kind : {RowWalk::Fastest, RowWalk::Portable}) {
          Bytes got(px.size(), 0xee);  // every pixel is written, whatever the buffer held
          sampleHomography(*k, kept, got, kind);
          EXPECT_EQ(got, want) << w << " x " << h << " quad " << i << " portable "
                               << (kind == RowWalk::Portable);
        }
      }
    }
  }
}

TEST(Warps, NoColourAppearsThatWasNotInTheSource) {
  const Bytes px = pattern(20, 14);
  BezierMesh bent{1, 1, {{0, 0}, {20, 0}, {0, 14}, {22, 15}}, {}, {}, std::nullopt, std::nullopt};
  bent.hEdges = {{{5, -3}, {14, 4}}, {{7, 16}, {15, 11}}};
  bent.vEdges = {{{2, 5}, {-3, 9}}, {{21, 4}, {19, 10}}};
  const DeformerParams kinds[] = {
      RotateParams{33},
      RotateParams{-101.5},
      PuppetParams{{{{3, 3}, {4, 2}}, {{15, 10}, {13, 12.5}}, {{10, 2}, {10.3, 2.2}}}},
      FreeTransformParams{{Point{2, 1}, Point{19, -2}, Point{17, 15}, Point{-1, 12}}, std::nullopt},
      BezierMeshParams{bent, 6},
      MeshParams{1, 1, {{1.5, 0.25}, {20, 2}, {0, 14}, {18.5, 13}}, std::nullopt, std::nullopt},
  };
  for (const DeformerParams& p : kinds) {
    const Bytes out = warpPixels(px, 20, 14, p).value();
    std::set<int> seen(out.begin(), out.end());
    for (int v : seen)
      EXPECT_TRUE(v == 0 || v == 3 || v == 5 || v == 9) << deformerKind(p) << " " << v;
    EXPECT_GT(seen.size(), 2u) << deformerKind(p);
  }
}

TEST(WarpMasked, OnlyTheLiftedPixelsMove) {
  const Bytes px = {1, 1, 2, 2, 0, 0};  // 6 × 1: the "tail" is the 2s
  const Bytes tail = {0, 0, 1, 1, 0, 0};
  const PuppetParams right2{{{{0, 0}, {2, 0}}}};
  EXPECT_EQ(warpMasked(px, 6, 1, right2, &tail).value(), (Bytes{1, 1, 0, 0, 2, 2}));
  const PuppetParams left1{{{{0, 0}, {-1, 0}}}};
  EXPECT_EQ(warpMasked(px, 6, 1, left1, &tail).value(), (Bytes{1, 2, 2, 0, 0, 0}));
  const Bytes none(6, 0);
  EXPECT_EQ(warpMasked(px, 6, 1, right2, &none).value(), px);
  EXPECT_EQ(warpMasked(px, 6, 1, right2, nullptr).value(), (Bytes{0, 0, 1, 1, 2, 2}));
}

TEST(PreparedWarp, AReusedBufferHoldsOnlyTheLatestWarp) {
  const int w = 40, h = 30;
  const Bytes px = patches(w, h);
  Bytes mask(px.size(), 0);
  for (int y = 5; y < 25; ++y)
    for (int x = 3; x < 30; ++x) mask[static_cast<std::size_t>(y) * w + x] = 1;
  const Quad c = canvasCorners(w, h);
  const std::vector<DeformerParams> steps = {
      FreeTransformParams{{Point{0, 0}, Point{w + 9.0, 4}, Point{w, h}, Point{0, h}}, c},
      FreeTransformParams{
          {Point{2, 1}, Point{w + 2.0, 1}, Point{w + 2.0, h + 1.0}, Point{2, h + 1.0}}, c},
      FreeTransformParams{{Point{10, 8}, Point{20, 8}, Point{20, 16}, Point{10, 16}}, c},
      PuppetParams{{{{5, 5}, {9, 7}}}},
      FreeTransformParams{{Point{-4, 0}, Point{w, -3.0}, Point{w + 5.0, h}, Point{0, h}}, c},
  };
  const Bytes* const masks[] = {nullptr, &mask};
  for (const Bytes* m : masks) {
    PreparedWarp prepared(px, w, h, m);
    Bytes out(7, 42);  // stale contents of another size
    for (std::size_t i = 0; i < steps.size(); ++i) {
      ASSERT_TRUE(prepared.warpInto(steps[i], out).ok());
      EXPECT_EQ(out, warpMasked(px, w, h, steps[i], m).value())
          << "step " << i << (m ? " masked" : "");
    }
  }
}

TEST(Warps, RefuseParametersThatDoNotFit) {
  const Bytes px = pattern(4, 4);
  struct Case {
    DeformerParams params;
    std::size_t length;
    const char* want;
  } cases[] = {
      {RotateParams{10}, 15, "the pixels to warp hold 15 bytes, not 4×4"},
      {MeshParams{2, 1, {{0, 0}, {1, 1}}, std::nullopt, std::nullopt}, 16,
       "mesh needs 6 points, got 2"},
      {MeshParams{0, 1, {}, std::nullopt, std::nullopt}, 16, "invalid mesh size: 0x1"},
      {MeshParams{
           1, 1, {{0, 0}, {4, 0}, {0, 4}, {4, 4}}, std::vector<double>{0, 2, 4}, std::nullopt},
       16, "mesh needs 2 x lines, got 3"},
      {BezierMeshParams{BezierMesh{1, 1, {{0, 0}}, {}, {}, std::nullopt, std::nullopt}, 8}, 16,
       "bezier mesh needs 4 anchors"},
  };
  for (const Case& c : cases) {
    Bytes src = px;
    src.resize(c.length);
    EXPECT_EQ(warpPixels(src, 4, 4, c.params).error(), c.want);
  }
}

}  // namespace
}  // namespace zek
