#pragma once
#include <string>

namespace zek {

// A number in its shortest text: integral values without a fraction ("1", "100"), -0 as "0",
// otherwise the shortest text that reads back the same, exponents as "1e-7" and "1e+21". NaN and
// infinities give "NaN", "Infinity", "-Infinity".
std::string formatNumber(double x);

}  // namespace zek
