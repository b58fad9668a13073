#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zek {

// Oklab and Okhsl (hue, saturation and lightness with the sRGB gamut boundary at s = 1).
// All maths in doubles.

struct Okhsl {
  double h = 0;  // 0..1, a full turn
  double s = 0;  // 0..1 inside the sRGB gamut
  double l = 0;  // 0..1, toe-mapped lightness
};

struct RgbBytes {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const RgbBytes&, const RgbBytes&) = default;
};

using Oklab = std::array<double, 3>;  // L, a, b
using LinearRgb = std::array<double, 3>;

double srgbToLinear(double v);
double linearToSrgb(double v);

Oklab linearSrgbToOklab(double r, double g, double b);
LinearRgb oklabToLinearSrgb(double L, double a, double b);

Okhsl oklabToOkhsl(double L, double a, double b);
Oklab okhslToOklab(double h, double s, double l);

// min(255, max(0, round(v))) for a finite v, else 0.
int toByte(double v);

RgbBytes okhslToRgb(double h, double s, double l);
Okhsl rgbToOkhsl(double r, double g, double b);

// "#rrggbb" in lower case; input reads the first six hex digits after the first "#".
std::string okhslToHex(double h, double s, double l);
Okhsl hexToOkhsl(std::string_view text);

// Hue turned by dh degrees, saturation and lightness moved by ds and dl percentage points.
std::string shiftHexOkhsl(std::string_view text, double dh, double ds, double dl);

// n colours from `from` to `to` interpolated in Oklab, the middle turned by up to
// hueTwistDegrees; empty when n is not an integer >= 2.
std::vector<std::string> interpolateRampColors(std::string_view from, std::string_view to, double n,
                                               double hueTwistDegrees = 0);

}  // namespace zek
