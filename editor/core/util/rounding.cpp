#include "core/util/rounding.hpp"

#include <cmath>
#include <cstdio>

namespace zek {

double roundHalfUp(double x) {
  if (!std::isfinite(x)) return x;
  double r = std::floor(x);
  if (x - r >= 0.5) r += 1;
  return r == 0 ? 0.0 : r;
}

double roundToDecimals(double x, int decimals) {
  const double scale = std::pow(10.0, decimals);
  double r = roundHalfUp(x * scale) / scale;
  return r == 0 ? 0.0 : r;
}

std::string formatFixedHalfUp(double x, int decimals) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
  double r = roundToDecimals(x, decimals);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  std::string s = buf;
  // A tiny negative value rounds to zero; write it without the sign.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::int64_t modNonNeg(std::int64_t a, std::int64_t n) {
  return ((a % n) + n) % n;
}

double modNonNeg(double a, double n) {
  double r = std::fmod(std::fmod(a, n) + n, n);
  return r == 0 ? 0.0 : r;
}

bool isIntegral(double x) {
  return std::isfinite(x) && std::floor(x) == x;
}

}  // namespace zek
