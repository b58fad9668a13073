/*
 * Checks that rasterising within a clip box or canvas gives what the full result would give once
 * the outside is removed, in the same order. For moderate coordinates the reference is built that
 * way, by filtering the unclipped points. For endpoints a billion cells away the full walk is out
 * of reach, so the expected points come from short lines that look the same inside the box. The
 * random inputs use fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/raster/brush.hpp"
#include "core/raster/ellipse.hpp"
#include "core/raster/line.hpp"
#include "core/raster/line_clip.hpp"
#include "core/raster/line_pattern.hpp"
#include "core/raster/rect.hpp"
#include "core/raster/shape.hpp"

namespace zek {
namespace {

// Left, top, right and bottom, with both ends included.
const ClipBox kBox{2, -1, 13, 9};

// Keeps the order of the points, so comparing against it checks the visiting order as well as the
// set of points.
PixelPoints inside(const PixelPoints& points, const ClipBox& box) {
  PixelPoints out;
  for (const auto& p : points)
    if (box.contains(p.x, p.y)) out.push_back(p);
  return out;
}

// Narrowing to int loses nothing as long as the visited points stay inside the small boxes used
// here.
PixelPoints collect(const std::function<void(const LineVisit&)>& run) {
  PixelPoints out;
  run([&](std::int64_t x, std::int64_t y, std::int64_t) {
    out.push_back({static_cast<int>(x), static_cast<int>(y)});
  });
  return out;
}

// Endpoints around and far beyond the box, in every octant.
std::vector<std::array<int, 4>> randomLines() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> near(-40, 50);
  std::vector<std::array<int, 4>> out;
  for (int i = 0; i < 3000; ++i) out.push_back({near(rng), near(rng), near(rng), near(rng)});
  // A single point and lines along one axis have no extent in at least one direction, and random
  // draws would rarely produce them.
  out.push_back({5, 5, 5, 5});
  out.push_back({-30, 4, 60, 4});
  out.push_back({7, -30, 7, 60});
  return out;
}

TEST(LineClip, BresenhamInsideTheBoxIsTheWalkRestricted) {
  for (const auto& [x0, y0, x1, y1] : randomLines()) {
    const PixelPoints got = collect([&, x0 = x0, y0 = y0, x1 = x1, y1 = y1](const LineVisit& v) {
      visitBresenhamIn(x0, y0, x1, y1, kBox, v);
    });
    ASSERT_EQ(got, inside(bresenhamLine(x0, y0, x1, y1), kBox))
        << x0 << "," << y0 << " " << x1 << "," << y1;
  }
  // Step numbers count from the start.
  std::vector<std::int64_t> steps;
  visitBresenhamIn(0, 0, 20, 0, kBox,
                   [&](std::int64_t, std::int64_t, std::int64_t k) { steps.push_back(k); });
  // The line lies on row 0, inside the box, so of its steps 0 to 20 just those with x from 2 to 13
  // are visited.
  EXPECT_EQ(steps.front(), 2);
  EXPECT_EQ(steps.back(), 13);
}

TEST(LineClip, PatternLinesInsideTheBoxAreThePatternRestricted) {
  // With several runs a line can enter the box part-way through a period, so the clipped walk has
  // to resume in the right run. The empty pattern stands for the default.
  const LinePattern patterns[] = {{2}, {1}, {3, 1}, {2, 2, 1}, {}};
  for (const auto& pattern : patterns) {
    for (const auto& [x0, y0, x1, y1] : randomLines()) {
      const PixelPoints got = collect([&, x0 = x0, y0 = y0, x1 = x1, y1 = y1](const LineVisit& v) {
        visitPatternLineIn(x0, y0, x1, y1, pattern, kBox, v);
      });
      ASSERT_EQ(got, inside(patternLine(x0, y0, x1, y1, pattern), kBox))
          << x0 << "," << y0 << " " << x1 << "," << y1;
    }
  }
}

TEST(LineClip, FarEndpointsTakeTimeForTheBoxOnly) {
  const int far = 1'000'000'000;
  // Nearly flat: one step down half-way, which lies at x = 0.
  const PixelPoints flat = collect([&](const LineVisit& v) {
    visitBresenhamIn(-far, 3, far, 5, ClipBox{0, 0, 7, 7}, v);
  });
  // At x = 0 the line is half-way from y 3 to y 5, so all eight columns of the box lie on row 4.
  EXPECT_EQ(flat, bresenhamLine(0, 4, 7, 4));
  const PixelPoints diagonal = collect([&](const LineVisit& v) {
    visitBresenhamIn(far, far, -far, -far, ClipBox{0, 0, 7, 7}, v);
  });
  // The line runs towards smaller coordinates, so it enters the box at (7, 7).
  EXPECT_EQ(diagonal, bresenhamLine(7, 7, 0, 0));
  // The endpoints' x values of 2,000,000,000 still fit a 32-bit int, but the distance between them
  // doesn't. The stair reaches (0, 0) at the start of a run, so inside the box it equals a short
  // stair from there.
  const PixelPoints stair = collect([&](const LineVisit& v) {
    visitPatternLineIn(-2 * far, -far, 2 * far, far, {2}, ClipBox{0, 0, 7, 7}, v);
  });
  EXPECT_EQ(stair, inside(patternLine(0, 0, 8, 4, {2}), ClipBox{0, 0, 7, 7}));
}

TEST(ShapeClip, BoxesAndEllipsesInsideTheClipKeepTheirOrder) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> near(-20, 30);
  for (int i = 0; i < 400; ++i) {
    const int x0 = near(rng), y0 = near(rng), x1 = near(rng), y1 = near(rng);
    for (const bool filled : {false, true}) {
      for (const char* shape : {"line", "rect", "ellipse"}) {
        ASSERT_EQ(*rasterizeShapeIn(shape, x0, y0, x1, y1, filled, kBox),
                  inside(*rasterizeShape(shape, x0, y0, x1, y1, filled), kBox))
            << shape << " " << x0 << "," << y0 << " " << x1 << "," << y1 << " " << filled;
      }
    }
  }
  const int far = 1'000'000'000;
  EXPECT_EQ(rectPointsIn(-far, -far, far, far, true, ClipBox{0, 0, 2, 1}).size(), 6u);
  // Only the top side, row 1, crosses the box. Row 3 and both upright sides lie outside, and row 2
  // is the hollow interior.
  EXPECT_EQ(rectPointsIn(-far, 1, far, 3, false, ClipBox{0, 0, 2, 2}),
            (PixelPoints{{0, 1}, {1, 1}, {2, 1}}));
}

TEST(StrokeClip, CellsOnTheCanvasAreTheStrokeRestrictedAndFolded) {
  BrushSpec round3{BrushKind::Round, 3};
  BrushSpec colours{BrushKind::Custom, 0, 2, 2, {"#ff0000", std::nullopt, "#00ff00", "#0000ff"}};
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> near(-12, 24);
  for (int i = 0; i < 300; ++i) {
    PixelPoints points;
    for (int k = 0; k < 1 + i % 4; ++k) points.push_back({near(rng), near(rng)});
    for (const BrushSpec& brush : {round3, colours}) {
      for (const auto& [wrapX, wrapY] : {std::pair{false, false}, {true, false}, {true, true}}) {
        const StrokeCanvas canvas{10, 8, wrapX, wrapY};
        std::vector<BrushCell> want;
        for (BrushCell cell : strokeCells(points, brush)) {
          if (!wrapX && (cell.x < 0 || cell.x >= 10)) continue;
          if (!wrapY && (cell.y < 0 || cell.y >= 8)) continue;
          // In C++ the remainder keeps the sign of the dividend, so 10 is added before the second
          // one: -3 gives -3, then 7. On an axis without wrapping the cell is already in range and
          // stays as it is.
          cell.x = ((cell.x % 10) + 10) % 10;
          cell.y = ((cell.y % 8) + 8) % 8;
          // Cells that fold onto the same position are not merged, so a stroke wider than the
          // canvas lists such a position more than once.
          want.push_back(cell);
        }
        ASSERT_EQ(strokeCellsOn(points, brush, canvas), want) << i << " " << wrapX << wrapY;
      }
    }
  }
}

TEST(StrokeClip, FarPointsReachOnlyTheCanvasPlusTheBrush) {
  const int far = 1'000'000'000;
  BrushSpec square{BrushKind::Square, 3};
  // A brush of size 3 reaches one cell, so centres from -1 to 8 are the ones that can touch
  // columns 0 to 7.
  EXPECT_EQ(strokeCellsOn({{-far, 4}, {far, 4}}, square, {8, 8}),
            strokeCellsOn({{-1, 4}, {8, 4}}, square, {8, 8}));
  // A brush wider than the gap still reaches in from a point just off the canvas.
  EXPECT_EQ(strokeCellsOn({{-far, -2}, {far, -2}}, BrushSpec{BrushKind::Square, 5}, {8, 8}).size(),
            8u);
}

}  // namespace
}  // namespace zek
