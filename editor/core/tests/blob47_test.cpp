#include <gtest/gtest.h>

#include "core/autotile/blob47.hpp"

namespace zek {
namespace {

TEST(Blob47, CanonicalMaskKeepsCornersOnlyWithBothEdges) {
  struct Case {
    int in, out;
  } cases[] = {{255, 255},           {1, 0},        {1 + 2 + 8, 11}, {4 + 2, 2},
               {128 + 64 + 16, 208}, {32 + 64, 64}, {0x1ff, 255},    {2 + 8 + 16 + 64, 90}};
  for (const Case& c : cases) EXPECT_EQ(canonicalMask(c.in), c.out) << c.in;
}

TEST(Blob47, FortySevenMasksInAscendingOrder) {
  ASSERT_EQ(blobMasks.size(), 47u);
  const int head[] = {0, 2, 8, 10, 11};
  const int tail[] = {251, 254, 255};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(blobMasks[i], head[i]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(blobMasks[44 + i], tail[i]);
  for (std::size_t i = 1; i < blobMasks.size(); ++i) EXPECT_LT(blobMasks[i - 1], blobMasks[i]);
  EXPECT_EQ(blobTileIndex(255), 46);
  EXPECT_EQ(blobTileIndex(1), -1);
}

TEST(Blob47, QuadrantCases) {
  struct Case {
    int mask;
    Quadrant q;
    QuadrantCase want;
  } cases[] = {
      {2, Quadrant::TL, QuadrantCase::EdgeV},  {8, Quadrant::TL, QuadrantCase::EdgeH},
      {10, Quadrant::TL, QuadrantCase::Inner}, {11, Quadrant::TL, QuadrantCase::Fill},
      {0, Quadrant::BR, QuadrantCase::Outer},  {1, Quadrant::TL, QuadrantCase::Outer},
      {255, Quadrant::BR, QuadrantCase::Fill}, {64 + 16, Quadrant::BR, QuadrantCase::Inner},
      {16, Quadrant::TR, QuadrantCase::EdgeH}, {16, Quadrant::TL, QuadrantCase::Outer},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quadrantCase(c.mask, c.q), c.want)
        << c.mask << " " << quadrantNames[static_cast<int>(c.q)];
  }
}

}  // namespace
}  // namespace zek
