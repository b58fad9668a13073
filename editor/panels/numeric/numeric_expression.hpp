#pragma once
// What a number field makes of a typed entry, and the rounding, display and stepping rules
// the field follows. Plain C++: the widget only forwards keys and pointer moves here.
#include <optional>
#include <string>
#include <string_view>

namespace zek {

struct NumericExpressionOptions {
  std::optional<double> percentBase;  // none (or not finite): "%" entries give none
};

// "15" → 15; "+10", "-3", "*2", "/4" → the current value combined with the number; "4*3",
// "-4+1" → the two numbers combined; "150%" → percentBase × 150 / 100. A number is digits with
// an optional fraction ("12", "1.5", ".5"; not "5." nor exponents). None for an empty text, no
// matching form, a division by zero, a non-finite result or a relative percentage ("+5%").
std::optional<double> evalNumericExpression(std::string_view text, double current,
                                            const NumericExpressionOptions& options = {});

// The value rounded half up to integers (precision ≤ 0) or to `precision` decimals.
double roundNumeric(double value, int precision);
// The rounded value written with that many decimals ("12", "12.5"); "~" before it when
// approximate.
std::string formatNumeric(double value, int precision, bool approx = false);

// Arrow Up (+1) or Down (−1): the rounded value plus or minus the step, eight steps with Shift.
double arrowStepValue(double value, int direction, double step, bool shift, int precision);

// One step per 4 px of pointer travel from the press: the rounded start value + k × step
// (× 8 with Shift), k = round(dx / 4).
double scrubValue(double startValue, double dx, double step, bool shift, int precision);

// What Enter or leaving the field sends: the entry's rounded result when it differs from the
// rounded current value, else none.
std::optional<double> numericCommit(std::string_view text, double current, int precision,
                                    const NumericExpressionOptions& options = {});

}  // namespace zek
