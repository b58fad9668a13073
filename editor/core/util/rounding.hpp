#pragma once
#include <cstdint>
#include <string>

namespace zek {

// Nearest integer with halves going up: -2.5 -> -2, 2.5 -> 3, 0.49999999999999994 -> 0.
// Non-finite values come back unchanged.
double roundHalfUp(double x);

// x rounded half up to `decimals` places, as a number (3.25, 1 -> 3.3).
double roundToDecimals(double x, int decimals);

// x rounded half up and written with exactly `decimals` digits after the point:
// (3.25, 1) -> "3.3", (2, 2) -> "2.00". Never writes "-0".
std::string formatFixedHalfUp(double x, int decimals);

// a modulo n with a result in [0, n) for n > 0 (C++ % truncates towards zero).
std::int64_t modNonNeg(std::int64_t a, std::int64_t n);
double modNonNeg(double a, double n);

// Finite and equal to its floor: 2.0 is an integer, 2.5 and NaN are not.
bool isIntegral(double x);

}  // namespace zek
