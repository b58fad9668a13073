#include <gtest/gtest.h>

#include "core/view/float_orientation.hpp"
#include "core/view/zoom.hpp"

namespace zek {
namespace {

TEST(StepZoom, MovesToTheNextPowerOfTwo) {
  struct Case {
    int current, direction, expected;
  };
  const Case cases[] = {
      {1, -1, 1},  {16, 1, 32},  {17, 1, 32}, {17, -1, 16}, {3, 1, 4},  {3, -1, 2},
      {32, 1, 40}, {40, -1, 32}, {40, 1, 40}, {1, 1, 2},    {2, -1, 1}, {5, 0, 4},
  };
  for (auto c : cases)
    EXPECT_EQ(stepZoom(c.current, c.direction), c.expected) << c.current << " " << c.direction;
  EXPECT_EQ(stepZoom(4, 1, 1, 6), 6);
  EXPECT_EQ(stepZoom(4, -1, 3, 40), 3);
}

TEST(FitZoom, TakesTheWholePixelSizeThatFits) {
  EXPECT_EQ(fitZoom(800, 600, 32, 32), 18);
  EXPECT_EQ(fitZoom(800, 600, 0, 32), 1);
  EXPECT_EQ(fitZoom(-80, 600, 32, 32), 1);
  EXPECT_EQ(fitZoom(800, 600, 1000, 1000), 1);
  EXPECT_EQ(fitZoom(800, 600, 1, 1), 40);
  EXPECT_EQ(fitZoom(720, 520, 64, 48), 10);
  EXPECT_EQ(fitZoom(800, 600, 0, 32, 2, 20), 2);
}

TEST(ZoomToRect, FitsTheRectangleAndCentresIt) {
  auto one = zoomToRect(800, 600, 10, 10, 10, 10);
  EXPECT_EQ(one.pixelSize, 40);  // clamped from 1200
  EXPECT_DOUBLE_EQ(one.centerX, 10);
  EXPECT_DOUBLE_EQ(one.centerY, 10);
  auto box = zoomToRect(800, 600, 40, 30, 0, 0);
  EXPECT_EQ(box.pixelSize, 20);
  EXPECT_DOUBLE_EQ(box.centerX, 20);
  EXPECT_DOUBLE_EQ(box.centerY, 15);
  EXPECT_EQ(zoomToRect(800, 600, 0.5, 0, 3.25, 100).pixelSize, 6);
  EXPECT_EQ(zoomToRect(800, 600, 0, 0, 5000, 5000).pixelSize, 1);
}

TEST(FloatOrientation, MatricesAndCanonicalOrder) {
  EXPECT_EQ(orientationMatrix({0, false, false}), (OrientationMatrix{1, 0, 0, 1}));
  EXPECT_EQ(orientationMatrix({1, false, false}), (OrientationMatrix{0, -1, 1, 0}));
  EXPECT_EQ(orientationMatrix({1, true, false}), (OrientationMatrix{0, 1, 1, 0}));
  EXPECT_EQ(orientationMatrix({3, false, true}), (OrientationMatrix{0, 1, 1, 0}));
  EXPECT_EQ(orientationMatrix({2, true, true}), (OrientationMatrix{1, 0, 0, 1}));

  const auto& order = orientationOrder();
  EXPECT_EQ(order[0], (FloatOrientation{0, false, false}));
  EXPECT_EQ(order[4], (FloatOrientation{0, true, false}));
  EXPECT_EQ(order[5], (FloatOrientation{0, false, true}));
  EXPECT_EQ(order[6], (FloatOrientation{1, true, false}));
  EXPECT_EQ(order[15], (FloatOrientation{3, true, true}));
}

TEST(FlipDiagonal, GivesTheCanonicalRecordOfTheFlippedMatrix) {
  struct Case {
    FloatOrientation from;
    const char* kind;
    FloatOrientation expected;
  };
  const Case cases[] = {
      {{0, false, false}, "main", {1, true, false}},
      {{0, false, false}, "anti", {1, false, true}},
      {{1, true, false}, "main", {0, false, false}},
      {{1, false, false}, "main", {0, false, true}},
      {{2, false, false}, "anti", {1, true, false}},
      {{0, true, true}, "main", {1, false, true}},  // a non-canonical start is fine too
      {{2, true, false}, "sideways", {2, true, false}},
  };
  for (const auto& c : cases) {
    auto got = flipDiagonal(c.from, c.kind);
    EXPECT_EQ(got, c.expected) << c.from.rot << c.from.flipH << c.from.flipV << " " << c.kind;
  }
}

TEST(FlipDiagonal, IsItsOwnInverseAndStaysCanonical) {
  for (const auto& o : orientationOrder()) {
    for (const char* kind : {"main", "anti"}) {
      auto once = flipDiagonal(o, kind);
      EXPECT_EQ(orientationMatrix(flipDiagonal(once, kind)), orientationMatrix(o));
      EXPECT_LE(int(once.flipH) + int(once.flipV), 1);  // 8 symmetries need at most one flip
      for (const auto& earlier : orientationOrder()) {
        if (earlier == once) break;
        EXPECT_NE(orientationMatrix(earlier), orientationMatrix(once)) << "not the first match";
      }
    }
  }
}

}  // namespace
}  // namespace zek
