#include "core/editing/quad_metrics.hpp"

#include <gtest/gtest.h>

namespace zek {
namespace {

Quad rect(double x, double y, double w, double h) {
  return {Point{x, y}, Point{x + w, y}, Point{x + w, y + h}, Point{x, y + h}};
}

void expectQuad(const Quad& got, const Quad& want, const char* name) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << name << " corner " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << name << " corner " << i;
  }
}

TEST(QuadMetrics, PositionSizeAngleAndShape) {
  const QuadMetrics upright = quadMetrics(rect(2, 3, 10, 5));
  EXPECT_EQ(upright.x, 2);
  EXPECT_EQ(upright.y, 3);
  EXPECT_DOUBLE_EQ(upright.w, 10);
  EXPECT_DOUBLE_EQ(upright.h, 5);
  EXPECT_DOUBLE_EQ(upright.angle, 0);
  // A trapezoid: top 4, bottom 8 → mean 6; the angle follows the top edge.
  const Quad trapezoid{Point{2, 0}, Point{6, 0}, Point{8, 4}, Point{0, 4}};
  EXPECT_DOUBLE_EQ(quadMetrics(trapezoid).w, 6);
  EXPECT_FALSE(isParallelogram(trapezoid));
  EXPECT_TRUE(isParallelogram(rect(0, 0, 3, 3)));
  const Quad turned{Point{0, 0}, Point{0, 10}, Point{-5, 10}, Point{-5, 0}};
  EXPECT_DOUBLE_EQ(quadMetrics(turned).angle, 90);
  const Quad flipped{Point{0, 0}, Point{-10, 0}, Point{-10, -5}, Point{0, -5}};
  EXPECT_DOUBLE_EQ(quadMetrics(flipped).angle, 180);
}

TEST(QuadMetrics, NumericEntry) {
  const Quad q = rect(0, 0, 10, 5);
  const struct {
    const char* name;
    TransformEntry entry;
    TransformEntryOptions options;
    Quad expected;
  } cases[] = {
      {"move", {.x = 4}, {}, rect(4, 0, 10, 5)},
      {"width with the ratio locked", {.w = 20}, {.lockRatio = true}, rect(0, 0, 20, 10)},
      {"height with the ratio locked", {.h = 10}, {.lockRatio = true}, rect(0, 0, 20, 10)},
      {"width alone", {.w = 20}, {}, rect(0, 0, 20, 5)},
      {"both sizes ignore the lock", {.w = 5, .h = 1}, {.lockRatio = true}, rect(0, 0, 5, 1)},
      {"a quarter turn about the pivot",
       {.angle = 90},
       {.pivot = {0, 0}},
       Quad{Point{0, 0}, Point{0, 10}, Point{-5, 10}, Point{-5, 0}}},
      {"move then turn about the unmoved pivot",
       {.x = 10, .angle = 180},
       {.pivot = {10, 0}},
       Quad{Point{10, 0}, Point{0, 0}, Point{0, -5}, Point{10, -5}}},
  };
  for (const auto& c : cases) expectQuad(applyTransformEntry(q, c.entry, c.options), c.expected, c.name);
  const Quad flat = rect(0, 0, 10, 0);
  expectQuad(applyTransformEntry(flat, {.w = 20}, {}), flat, "a flat quad keeps its size");
}

TEST(QuadMetrics, ScaleAgainstTheStartingQuad) {
  const Quad start = rect(0, 0, 10, 4);
  const QuadScale same = quadScalePercent(start, start);
  EXPECT_DOUBLE_EQ(same.w, 100);
  EXPECT_DOUBLE_EQ(same.h, 100);
  EXPECT_DOUBLE_EQ(same.angle, 0);
  const QuadScale grown = quadScalePercent(rect(5, 5, 25, 2), start);
  EXPECT_DOUBLE_EQ(grown.w, 250);
  EXPECT_DOUBLE_EQ(grown.h, 50);
  EXPECT_DOUBLE_EQ(quadScalePercent(start, rect(0, 0, 0, 0)).w, 100);
}

}  // namespace
}  // namespace zek
