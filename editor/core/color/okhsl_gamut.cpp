// The sRGB gamut shape in Oklab, from the published Okhsl construction: the cusp per hue from
// polynomial fits refined by one Halley step, the gamut intersection, and the fitted
// mid-saturation estimates.
#include "core/color/okhsl_gamut.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/color/okhsl.hpp"

namespace zek::okhsl_detail {
namespace {

constexpr double kK1 = 0.206;
constexpr double kK2 = 0.03;
// This value makes toe(1) equal 1. toe(0) is 0 for any positive kK1, so the curve keeps both ends
// of the lightness range.
constexpr double kK3 = (1 + kK1) / (1 + kK2);

struct Lms {
  double l, m, s;
};

// How fast the three cube-root values change per unit of chroma along the hue (a, b). The
// coefficients must match those in oklabToLinearSrgb, or the gamut edge would not fit the actual
// conversion.
Lms hueToLms(double a, double b) {
  return {0.3963377774 * a + 0.2158037573 * b, -0.1055613458 * a - 0.0638541728 * b,
          -0.0894841775 * a - 1.2914855480 * b};
}

// Weights of l, m, s for each output channel.
constexpr double kChannelWeights[3][3] = {{4.0767416621, -3.3077115913, 0.2309699292},
                                          {-1.2684380046, 2.6097574011, -0.3413193965},
                                          {-0.0041960863, -0.7034186147, 1.7076147010}};

// Returns the ratio C / L at which the first linear channel drops to zero for the unit hue (a, b).
double maxSaturation(double a, double b) {
  static constexpr double kFits[3][5] = {
      {1.19086277, 1.76576728, 0.59662641, 0.75515197, 0.56771245},
      {0.73956515, -0.45954404, 0.08285427, 0.12541070, 0.14503204},
      {1.35733652, -0.00915799, -1.15130210, -0.50559606, 0.00692167}};
  // Picks the channel that reaches zero first. The choice selects both the fitted starting value
  // and the weights, so the two tables must keep the same channel order.
  int ch = 2;
  if (-1.88170328 * a - 0.80936493 * b > 1)
    ch = 0;
  else if (1.81444104 * a - 1.19445276 * b > 1)
    ch = 1;
  const double* k = kFits[ch];
  const double* w = kChannelWeights[ch];
  double S = k[0] + k[1] * a + k[2] * b + k[3] * a * a + k[4] * a * b;

  const Lms kd = hueToLms(a, b);
  // Lightness can be fixed at 1 because scaling L and C together scales each channel by the cube
  // of that factor, which leaves its zero at the same ratio.
  const double l_ = 1 + S * kd.l, m_ = 1 + S * kd.m, s_ = 1 + S * kd.s;
  const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
  const double lS = 3 * kd.l * l_ * l_, mS = 3 * kd.m * m_ * m_, sS = 3 * kd.s * s_ * s_;
  const double lS2 = 6 * kd.l * kd.l * l_, mS2 = 6 * kd.m * kd.m * m_, sS2 = 6 * kd.s * kd.s * s_;
  // f is the chosen channel, and f1 and f2 are its first and second derivatives in S. The step
  // moves the fitted S to where f is zero.
  const double f = w[0] * l + w[1] * m + w[2] * s;
  const double f1 = w[0] * lS + w[1] * mS + w[2] * sS;
  const double f2 = w[0] * lS2 + w[1] * mS2 + w[2] * sS2;
  return S - f * f1 / (f1 * f1 - 0.5 * f * f2);
}

struct Cusp {
  double L, C;
};

Cusp findCusp(double a, double b) {
  const double S = maxSaturation(a, b);
  const LinearRgb rgb = oklabToLinearSrgb(1, S * a, S * b);
  // Scaling L and C by x scales the linear channels by x cubed, so this factor brings the largest
  // channel to exactly 1. A largest channel of 8 would give L = 0.5.
  const double L = std::cbrt(1 / std::max({rgb[0], rgb[1], rgb[2]}));
  return {L, L * S};
}

// Where the line from (L0, 0) towards (L1, C1) leaves the gamut, as the fraction t.
double gamutIntersection(double a, double b, double L1, double C1, double L0, Cusp cusp) {
  // Below the cusp the edge is a straight line from black to the cusp, so the answer is direct.
  // With L0 = L1 = 0.3, C1 = 1 and a cusp at L = 0.6, C = 0.25, it is 0.125.
  if ((L1 - L0) * cusp.C - (cusp.L - L0) * C1 <= 0)
    return cusp.C * L0 / (C1 * cusp.L + cusp.C * (L0 - L1));

  // Above the cusp, the straight line from the cusp to white gives the first estimate. The real
  // edge is curved, so the step below corrects it.
  double t = cusp.C * (L0 - 1) / (C1 * (cusp.L - 1) + cusp.C * (L0 - L1));
  const double dL = L1 - L0, dC = C1;
  const Lms k = hueToLms(a, b);
  const double ldt = dL + dC * k.l, mdt = dL + dC * k.m, sdt = dL + dC * k.s;
  const double L = L0 * (1 - t) + t * L1, C = t * C1;
  const double l_ = L + C * k.l, m_ = L + C * k.m, s_ = L + C * k.s;
  const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
  const double l1 = 3 * ldt * l_ * l_, m1 = 3 * mdt * m_ * m_, s1 = 3 * sdt * s_ * s_;
  const double l2 = 6 * ldt * ldt * l_, m2 = 6 * mdt * mdt * m_, s2 = 6 * sdt * sdt * s_;
  double best = std::numeric_limits<double>::max();
  for (const auto& w : kChannelWeights) {
    // The upper edge is where a channel reaches 1, hence the -1.
    const double f = w[0] * l + w[1] * m + w[2] * s - 1;
    const double f1 = w[0] * l1 + w[1] * m1 + w[2] * s1;
    const double f2 = w[0] * l2 + w[1] * m2 + w[2] * s2;
    const double u = f1 / (f1 * f1 - 0.5 * f * f2);
    // Each channel proposes its own correction, and the smallest one marks the first channel to
    // reach 1. Channels with a negative u are left out.
    if (u >= 0) best = std::min(best, -f * u);
  }
  return t + best;
}

struct ST {
  double S, T;
};

// S and T are slopes: chromaLimits reads them as chroma L * S rising from black and (1 - L) * T
// falling to white.
ST stMid(double a, double b) {
  const double S =
      0.11516993 + 1 / (7.44778970 + 4.15901240 * b +
                        a * (-2.19557347 + 1.75198401 * b +
                             a * (-2.13704948 - 10.02301043 * b +
                                  a * (-4.24894561 + 5.38770819 * b + 4.69891013 * a))));
  const double T =
      0.11239642 + 1 / (1.61320320 - 0.68124379 * b +
                        a * (0.40370612 + 0.90148123 * b +
                             a * (-0.27087943 + 0.61223990 * b +
                                  a * (0.00299215 - 0.45399568 * b - 0.14661872 * a))));
  return {S, T};
}

}  // namespace

// L must lie strictly between 0 and 1, since either end leads to divisions by zero. (a, b) must
// have length 1, so that the fraction t found with C1 = 1 is itself a chroma.
ChromaLimits chromaLimits(double L, double a, double b) {
  const Cusp cusp = findCusp(a, b);
  const double cMax = gamutIntersection(a, b, L, 1, L, cusp);
  const ST stMax{cusp.C / cusp.L, cusp.C / (1 - cusp.L)};
  // Compares the real edge with the plain triangle through the cusp. It is 1 up to the cusp, and
  // above it carries the edge's curve over to cMid.
  const double k = cMax / std::min(L * stMax.S, (1 - L) * stMax.T);
  const ST mid = stMid(a, b);
  const double ca = L * mid.S, cb = (1 - L) * mid.T;
  // A smooth minimum of the two slopes, which avoids a crease where they cross. With ca = cb = 0.1
  // the root gives about 0.084; with cb = 0.3 it gives about 0.0997.
  const double cMid =
      0.9 * k * std::sqrt(std::sqrt(1 / (1 / (ca * ca * ca * ca) + 1 / (cb * cb * cb * cb))));
  // The same idea with squares and fixed slopes, so c0 does not depend on hue. L = 0.5 combines
  // 0.2 and 0.4 into about 0.179.
  const double c0a = L * 0.4, c0b = (1 - L) * 0.8;
  const double c0 = std::sqrt(1 / (1 / (c0a * c0a) + 1 / (c0b * c0b)));
  return {c0, cMid, cMax};
}

// The positive root of a quadratic that toeInverse solves for the other variable, so the pair must
// change together. An Oklab lightness of 0.5 becomes about 0.421.
double toe(double x) {
  const double y = kK3 * x - kK1;
  return 0.5 * (y + std::sqrt(y * y + 4 * kK2 * kK3 * x));
}

double toeInverse(double x) {
  return (x * x + kK1 * x) / (kK3 * (x + kK2));
}

}  // namespace zek::okhsl_detail
