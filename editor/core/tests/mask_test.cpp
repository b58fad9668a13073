#include <gtest/gtest.h>

#include "core/selection/bounds.hpp"
#include "core/selection/mask_rle.hpp"
#include "core/util/json.hpp"

namespace zek {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MaskRle, Encode) {
  struct Case {
    Bytes mask;
    std::vector<std::uint32_t> runs;
  };
  const Case cases[] = {
      {{1, 1, 0, 0, 0}, {0, 2, 3}},  // first cell selected: a 0 run first
      {{0, 0, 0}, {3}},
      {{0, 1, 1, 0, 1}, {1, 2, 1, 1}},
      {{0, 7, 2, 0}, {1, 2, 1}},  // any non-zero byte is selected
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(encodeMaskRle(c.mask), c.runs);
}

TEST(MaskRle, DecodeFromJson) {
  struct Case {
    const char* runs;
    std::size_t length;
    std::optional<Bytes> want;
  };
  const Case cases[] = {
      {"[0, 2, 3]", 5, Bytes{1, 1, 0, 0, 0}},
      {"[1, 2]", 5, Bytes{0, 1, 1, 0, 0}},  // cells after the list stay unselected
      {"[1.0, 2]", 4, Bytes{0, 1, 1, 0}},   // integral doubles are integers
      {"[3]", 3, std::nullopt},             // nothing selected
      {"[2, 4]", 5, std::nullopt},          // passes the length
      {"[0, -1]", 5, std::nullopt},
      {"[0, 1.5]", 5, std::nullopt},
      {"[0, \"2\"]", 5, std::nullopt},
      {"{\"rle\": [0, 2]}", 5, std::nullopt},
      {"[0, 0, 0, 1]", 2, Bytes{1, 0}},  // empty runs only flip the state
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeMaskRle(Json::parse(c.runs), c.length), c.want) << c.runs;
  }
}

TEST(MaskRle, RoundTrip) {
  const Bytes mask{1, 0, 0, 1, 1, 1, 0, 1};
  const auto runs = encodeMaskRle(mask);
  const std::vector<std::int64_t> wide(runs.begin(), runs.end());
  EXPECT_EQ(decodeMaskRuns(wide, mask.size()), mask);
}

TEST(MaskBounds, SelectedCellsOrZero) {
  EXPECT_EQ(maskBounds(Bytes(6, 0), 3, 2), (Rect{0, 0, 0, 0}));
  EXPECT_EQ(maskBounds(Bytes{0, 0, 1, 0, 1, 0}, 3, 2), (Rect{1, 0, 2, 2}));
}

TEST(ShiftMask, MovesOntoTheNewCanvas) {
  const Bytes mask{1, 0, 0, 1};  // 2 × 2, diagonal
  EXPECT_EQ(shiftMask(mask, 2, 2, 3, 2, 1, 0), (Bytes{0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(shiftMask(mask, 2, 2, 1, 1), (Bytes{1}));
  EXPECT_EQ(shiftMask(mask, 2, 2, 2, 2, -1, 0), (Bytes{0, 0, 1, 0}));
  EXPECT_FALSE(shiftMask(mask, 2, 2, 2, 2, 5, 0));
}

TEST(ContentBounds, NonZeroPixelsWithinTheMask) {
  const Bytes buf{0, 3, 0, 0, 0, 4};  // 3 × 2
  EXPECT_FALSE(contentBounds(Bytes(6, 0), 3, 2));
  EXPECT_EQ(contentBounds(buf, 3, 2), (Rect{1, 0, 2, 2}));
  const Bytes mask{0, 0, 0, 0, 0, 1};
  EXPECT_EQ(contentBounds(buf, 3, 2, MaskView(mask)), (Rect{2, 1, 1, 1}));
  EXPECT_FALSE(contentBounds(buf, 3, 2, MaskView(Bytes(6, 0))));
  // A buffer shorter than its canvas is read only as far as it goes.
  EXPECT_EQ(contentBounds(Bytes{0, 3}, 3, 2), (Rect{1, 0, 1, 1}));
}

TEST(GridBounds, CellsHoldingAValueShiftedByTheOffset) {
  using Row = std::vector<std::optional<std::string>>;
  const std::vector<Row> rows{{std::nullopt, std::nullopt, "#ff0000"},
                              {"#00ff00", std::nullopt, std::nullopt}};
  EXPECT_EQ(gridBounds(rows, 3, 2), (Rect{0, 0, 3, 2}));
  EXPECT_EQ(gridBounds(rows, 3, 2, 10, -4), (Rect{10, -4, 3, 2}));
  EXPECT_EQ(gridBounds(rows, 2, 2), (Rect{0, 1, 1, 1}));  // column 2 lies outside
  EXPECT_FALSE(gridBounds(std::vector<Row>{{std::nullopt}}, 1, 1));
}

TEST(UnionRect, SmallestRectangleHoldingBoth) {
  EXPECT_FALSE(unionRect(std::nullopt, std::nullopt));
  EXPECT_EQ(unionRect(Rect{1, 1, 2, 2}, std::nullopt), (Rect{1, 1, 2, 2}));
  EXPECT_EQ(unionRect(Rect{1, 1, 2, 2}, Rect{-1, 4, 1, 1}), (Rect{-1, 1, 4, 4}));
}

}  // namespace
}  // namespace zek
