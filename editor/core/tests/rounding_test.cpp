/*
 * Rounding of halves towards positive infinity is fixed here for plain numbers and for formatted
 * text, along with a modulo that is never negative for these inputs and the test for whole-number
 * JSON values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/util/json.hpp"
#include "core/util/json_integer.hpp"
#include "core/util/rounding.hpp"

namespace zek {
namespace {

// The value just below 0.5 catches floor(x + 0.5), because that sum rounds to 1.0 in a double and
// would give 1.
TEST(RoundHalfUp, HalvesGoUp) {
  struct Case {
    double x, want;
  } cases[] = {{2.5, 3},   {-2.5, -2}, {0.5, 1}, {-0.5, 0}, {1.4999, 1}, {0.49999999999999994, 0},
               {-1.5, -1}, {-1.6, -2}, {7, 7},   {-0.2, 0}};
  for (const auto& c : cases) {
    const double got = roundHalfUp(c.x);
    EXPECT_EQ(got, c.want) << c.x;
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit needs its own check; -0.5 and -0.2
    // are the inputs that could produce it.
    EXPECT_FALSE(std::signbit(got) && got == 0) << "negative zero for " << c.x;
  }
}

// 3.25 is an exact tie that half-to-even formatting would print as 3.2. A tie below zero also goes
// up, so -2.25 gives -2.2, and -0.04 loses its minus sign.
TEST(FormatFixedHalfUp, RoundsHalvesUpInText) {
  struct Case {
    double x;
    int decimals;
    const char* want;
  } cases[] = {{3.25, 1, "3.3"},     {3.35, 1, "3.4"},   {2, 2, "2.00"},     {-0.04, 1, "0.0"},
               {0.1235, 3, "0.124"}, {-2.25, 1, "-2.2"}, {1234.5, 0, "1235"}};
  for (const auto& c : cases) EXPECT_EQ(formatFixedHalfUp(c.x, c.decimals), c.want) << c.x;
  EXPECT_EQ(roundToDecimals(3.25, 1), 3.3);
}

// The built-in % keeps the sign of the dividend, so -6 % 5 is -1 where 4 is wanted here.
TEST(ModNonNeg, AlwaysLandsInRange) {
  struct Case {
    std::int64_t a, n, want;
  } cases[] = {{-1, 5, 4}, {5, 5, 0}, {-10, 5, 0}, {7, 5, 2}, {-6, 5, 4}};
  for (const auto& c : cases) EXPECT_EQ(modNonNeg(c.a, c.n), c.want) << c.a;
  EXPECT_DOUBLE_EQ(modNonNeg(-0.25, 1.0), 0.75);
  EXPECT_DOUBLE_EQ(modNonNeg(1.25, 1.0), 0.25);
}

// What counts is the value and not how it is stored: 2.0 passes, and so does 1e300 although no
// 64-bit integer can hold it.
TEST(IsJsonInteger, AcceptsIntegralNumbersOnly) {
  struct Case {
    Json value;
    bool want;
  } cases[] = {{Json(2), true},        {Json(2.0), true},
               {Json(-3), true},       {Json(2.5), false},
               {Json("2"), false},     {Json(true), false},
               {Json(nullptr), false}, {Json(std::numeric_limits<double>::infinity()), false},
               {Json(1e300), true}};
  for (const auto& c : cases) EXPECT_EQ(isJsonInteger(c.value), c.want) << c.value.dump();
  EXPECT_TRUE(isJsonInteger(nlohmann::json(4u)));
}

}  // namespace
}  // namespace zek
