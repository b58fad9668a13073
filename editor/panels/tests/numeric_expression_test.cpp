/*
 * Checks the arithmetic behind a numeric entry as plain function calls, with no widget involved.
 * Typed text is evaluated against a current value and a base for percentages, then rounded and
 * formatted, and a commit yields a value just when the rounded result differs from the current
 * one.
 */
#include "panels/numeric/numeric_expression.hpp"

#include <gtest/gtest.h>

namespace zek {
namespace {

struct ExprCase {
  const char* text;
  std::optional<double> want;
};

TEST(NumericExpression, EntriesWithCurrentTwentyAndBaseForty) {
  // A leading operator works on the current 20, so "-3" gives 17, while "0-3" gives a plain -3. An
  // empty want means the entry is refused.
  const ExprCase cases[] = {
      {"15", 15},   {"+10", 30},      {"-3", 17},     {"*2", 40},    {"/4", 5},      {"4*3", 12},
      {"-4+1", -3}, {"150%", 60},     {"10+20%", 12}, {"+5%", {}},   {"5.", {}},     {"/0", {}},
      {"0-3", -3},  {" 1.5 ", 1.5},   {".5", 0.5},    {"", {}},      {"   ", {}},    {"%", {}},
      {"1e3", {}},  {"12.25", 12.25}, {"+ 2", 22},    {"3 * 4", 12}, {"abc", {}},    {"1+2+3", {}},
      {"--3", {}},  {"8/0", {}},      {"-5", 15},     {"+5+3", {}},  {" 50 % ", 20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(evalNumericExpression(c.text, 20, {40}), c.want) << "entry \"" << c.text << '"';
  }
}

TEST(NumericExpression, PercentNeedsAFiniteBase) {
  EXPECT_EQ(evalNumericExpression("150%", 20, {}), std::nullopt);
  EXPECT_EQ(evalNumericExpression("150%", 20, {std::numeric_limits<double>::infinity()}),
            std::nullopt);
  EXPECT_EQ(evalNumericExpression("150%", 10, {16}), 24);
}

TEST(NumericExpression, RoundingDisplayAndSteps) {
  EXPECT_EQ(formatNumeric(12.49, 0), "12");
  EXPECT_EQ(formatNumeric(12.5, 0), "13");
  EXPECT_EQ(formatNumeric(12.46, 1), "12.5");
  EXPECT_EQ(formatNumeric(12.5, 1, true), "~12.5");
  EXPECT_EQ(roundNumeric(-2.5, 0), -2);
  // Arrow keys: one step, eight with Shift, from the rounded value.
  EXPECT_EQ(arrowStepValue(10.4, +1, 1, false, 1), 11.4);
  EXPECT_EQ(arrowStepValue(10, +1, 1, true, 1), 18);
  // 10.6 is first rounded to 11 at zero decimals, so one step down lands on 10, not 9.6.
  EXPECT_EQ(arrowStepValue(10.6, -1, 1, false, 0), 10);
  // Scrubbing: one step per 4 px, halves going up.
  EXPECT_EQ(scrubValue(20, 9, 1, false, 0), 22);
  // 9 px is 2.25 steps, rounded to 2; the flag makes each step 8, so 20 + 16 = 36.
  EXPECT_EQ(scrubValue(20, 9, 1, true, 0), 36);
  EXPECT_EQ(scrubValue(20, -6, 1, false, 0), 19);  // round(-1.5) = -1
  EXPECT_EQ(scrubValue(3, 10, 1, false, 0), 6);    // 3 + round(2.5): halves go up
  EXPECT_EQ(scrubValue(20, 1, 1, false, 0), 20);
}

TEST(NumericExpression, CommitOnlyWhenTheRoundedValueChanges) {
  EXPECT_EQ(numericCommit("-3", 20, 0), 17);
  EXPECT_EQ(numericCommit("20.4", 20, 0), std::nullopt);  // rounds to the shown value
  EXPECT_EQ(numericCommit("x", 20, 0), std::nullopt);
  EXPECT_EQ(numericCommit("12.46", 0, 1), 12.5);
}

}  // namespace
}  // namespace zek
