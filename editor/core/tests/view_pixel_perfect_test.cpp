#include <gtest/gtest.h>

#include "core/view/pixel_perfect.hpp"
#include "point_lists.hpp"

namespace zek {
namespace {

using testing::pts;

// Feeds the stroke's pixels in order and flushes: the pixels actually drawn, in order.
PixelPoints drawn(std::initializer_list<std::pair<int, int>> stroke) {
  PixelPoints out;
  PixelPerfectState state = newPixelPerfect();
  for (auto [x, y] : stroke)
    if (auto p = pixelPerfectFeed(state, x, y)) out.push_back(*p);
  if (auto p = pixelPerfectFlush(state)) out.push_back(*p);
  return out;
}

TEST(PixelPerfect, DropsTheCornersOfLSteps) {
  struct Case {
    const char* what;
    PixelPoints expected;
    PixelPoints got;
  };
  const Case cases[] = {
      {"L corner", pts({{0, 0}, {1, 1}, {2, 1}}), drawn({{0, 0}, {1, 0}, {1, 1}, {2, 1}})},
      {"straight run", pts({{0, 0}, {1, 0}, {2, 0}}), drawn({{0, 0}, {1, 0}, {2, 0}})},
      {"vertical-first L", pts({{0, 0}, {1, 1}}), drawn({{0, 0}, {0, 1}, {1, 1}})},
      {"staircase", pts({{0, 0}, {1, 1}, {2, 2}, {3, 3}}),
       drawn({{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}})},
      {"repeats are ignored", pts({{0, 0}, {1, 0}}), drawn({{0, 0}, {0, 0}, {1, 0}, {1, 0}})},
      // Only the first bend is an L from the last drawn pixel; the second is drawn.
      {"U turn", pts({{0, 0}, {1, 1}, {0, 1}}), drawn({{0, 0}, {1, 0}, {1, 1}, {0, 1}})},
      {"single point", pts({{4, 4}}), drawn({{4, 4}})},
      {"empty stroke", {}, drawn({})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(PixelPerfect, FeedAnswersAtMostOnePointAndFlushClearsTheHold) {
  PixelPerfectState s = newPixelPerfect();
  EXPECT_EQ(pixelPerfectFeed(s, 0, 0), (PixelPoint{0, 0}));  // first point at once
  EXPECT_EQ(pixelPerfectFeed(s, 1, 0), std::nullopt);        // held back
  EXPECT_EQ(pixelPerfectFeed(s, 1, 1), std::nullopt);        // (1, 0) was a corner
  EXPECT_EQ(pixelPerfectFlush(s), (PixelPoint{1, 1}));
  EXPECT_EQ(s.prev, (PixelPoint{1, 1}));
  EXPECT_EQ(pixelPerfectFlush(s), std::nullopt);
}

}  // namespace
}  // namespace zek
