/*
 * Turns typed text into a number by trimming it, taking off a final percent sign and trying three
 * forms in turn: relative, two numbers, one number. Each form must use up the whole text or it
 * gives none, which lets the next one try. numericCommit adds rounding and the check for a real
 * change, while the arrow and scrub functions work from numbers alone through the same
 * roundNumeric. Nothing is kept between calls.
 */
#include "panels/numeric/numeric_expression.hpp"

#include <cmath>

#include "core/util/rounding.hpp"
#include "core/util/utf16.hpp"

namespace zek {
namespace {

// Reads a number (digits with an optional fraction, or a fraction alone) at `at`.
std::optional<double> readNumber(std::string_view s, std::size_t& at) {
  const std::size_t start = at;
  while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
  const bool whole = at > start;
  if (at < s.size() && s[at] == '.') {
    const std::size_t dot = at++;
    const std::size_t fracStart = at;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
    if (at == fracStart) {  // "5." is not a number
      at = dot;
      return std::nullopt;
    }
  } else if (!whole) {
    return std::nullopt;
  }
  // Read by hand: the C library's reading of "1.5" follows the process locale.
  double digits = 0, divisor = 1;
  bool fraction = false;
  for (std::size_t i = start; i < at; ++i) {
    if (s[i] == '.') {
      fraction = true;
      continue;
    }
    // All digits gather in one whole number and are divided once at the end: "1.25" becomes 125 /
    // 100. A very long entry can overflow here; finiteness is checked on the results in combine
    // and evalNumericExpression.
    digits = digits * 10 + (s[i] - '0');
    if (fraction) divisor *= 10;
  }
  return digits / divisor;
}

void skipSpaces(std::string_view s, std::size_t& at) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
}

bool isOperator(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/';
}

std::optional<double> combine(double a, char op, double b) {
  double r = 0;
  switch (op) {
    case '+':
      r = a + b;
      break;
    case '-':
      r = a - b;
      break;
    case '*':
      r = a * b;
      break;
    // Callers pass only characters accepted by isOperator, so this case is the division.
    default:
      if (b == 0) return std::nullopt;
      r = a / b;
  }
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

// "<op> <number>" over the whole text.
std::optional<double> relativeForm(std::string_view s, double current) {
  if (s.empty() || !isOperator(s[0])) return std::nullopt;
  std::size_t at = 1;
  skipSpaces(s, at);
  const auto n = readNumber(s, at);
  // Text left over means another form: "-4+1" stops after the 4 here, then binaryForm reads it as
  // -4 plus 1.
  if (!n || at != s.size()) return std::nullopt;
  return combine(current, s[0], *n);
}

// "[-]<number> <op> <number>" over the whole text.
std::optional<double> binaryForm(std::string_view s) {
  std::size_t at = 0;
  // Only the first number may carry a sign; "4*-3" fails because readNumber accepts no minus.
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) ++at;
  auto a = readNumber(s, at);
  if (!a) return std::nullopt;
  skipSpaces(s, at);
  if (at >= s.size() || !isOperator(s[at])) return std::nullopt;
  const char op = s[at++];
  skipSpaces(s, at);
  const auto b = readNumber(s, at);
  if (!b || at != s.size()) return std::nullopt;
  return combine(negative ? -*a : *a, op, *b);
}

// A leading minus matters here only after relativeForm gave none, as when the current value is not
// finite; "-3" is then minus three.
std::optional<double> plainForm(std::string_view s) {
  std::size_t at = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) ++at;
  const auto n = readNumber(s, at);
  if (!n || at != s.size()) return std::nullopt;
  return negative ? -*n : *n;
}

}  // namespace

std::optional<double> evalNumericExpression(std::string_view text, double current,
                                            const NumericExpressionOptions& options) {
  std::string s = trimSpaces(text);
  if (s.empty()) return std::nullopt;
  bool percent = false;
  if (s.back() == '%') {
    if (!options.percentBase || !std::isfinite(*options.percentBase)) return std::nullopt;
    // Trimming again allows a space before the sign, as in "150 %".
    s = trimSpaces(std::string_view(s).substr(0, s.size() - 1));
    if (s.empty()) return std::nullopt;
    percent = true;
  }
  // The relative form comes first, so "-3" is the current value less 3.
  std::optional<double> value = relativeForm(s, current);
  if (value && percent) return std::nullopt;
  if (!value) value = binaryForm(s);
  if (!value) value = plainForm(s);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  if (percent) {
    // The percentage applies to the result of the whole entry: "4*3%" with a base of 200 is 12
    // percent of it, 24.
    const double r = *options.percentBase * *value / 100;
    if (!std::isfinite(r)) return std::nullopt;
    return r;
  }
  return value;
}

double roundNumeric(double value, int precision) {
  return precision <= 0 ? roundHalfUp(value) : roundToDecimals(value, precision);
}

std::string formatNumeric(double value, int precision, bool approx) {
  std::string out = approx ? "~" : "";
  out += formatFixedHalfUp(value, precision <= 0 ? 0 : precision);
  return out;
}

// Rounding first makes the step start from the number on display; rounding again clears the binary
// residue of the sum. With precision 1, 2.34 and a step of 0.5, Shift and Up give 2.3 + 4 = 6.3.
double arrowStepValue(double value, int direction, double step, bool shift, int precision) {
  return roundNumeric(roundNumeric(value, precision) + direction * step * (shift ? 8 : 1),
                      precision);
}

double scrubValue(double startValue, double dx, double step, bool shift, int precision) {
  // The travel is counted from the press, not from the last move, so errors do not add up and
  // returning to the press point gives the rounded start value. 9 px is 2.25, so 2 steps; 10 px is
  // 2.5, so 3.
  const double k = roundHalfUp(dx / 4);
  return roundNumeric(roundNumeric(startValue, precision) + k * step * (shift ? 8 : 1), precision);
}

std::optional<double> numericCommit(std::string_view text, double current, int precision,
                                    const NumericExpressionOptions& options) {
  const auto result = evalNumericExpression(text, current, options);
  if (!result) return std::nullopt;
  const double rounded = roundNumeric(*result, precision);
  // Both sides are rounded, so typing 12 over a current 12.4 at precision 0 sends nothing. The
  // caller gets the same none for an invalid entry and for no change.
  if (rounded == roundNumeric(current, precision)) return std::nullopt;
  return rounded;
}

}  // namespace zek
