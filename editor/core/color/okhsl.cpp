/*
 * Converts colours between sRGB bytes, Oklab and Okhsl, and builds hex-string edits and colour
 * ramps on those conversions. Text becomes bytes, then linear light, then Oklab, then hue,
 * saturation and lightness; the way back runs the same stages in reverse and ends in rounded,
 * clamped bytes. The two Okhsl functions share chromaLimits and one two-part saturation curve, so
 * a change to the curve in one must be mirrored in the other. No state is kept between calls.
 * Range handling sits in okhslToRgb and the string functions, while the Oklab-level functions take
 * their arguments as given.
 */
#include "core/color/okhsl.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/color/okhsl_gamut.hpp"
#include "core/util/hex.hpp"
#include "core/util/rounding.hpp"

namespace zek {
namespace {

using okhsl_detail::chromaLimits;
using okhsl_detail::toe;
using okhsl_detail::toeInverse;

constexpr double kPi = std::numbers::pi;

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
// fmod keeps the sign of its input, so one pass would leave negatives below zero. Adding 1 and
// reducing again fixes that: -0.25 gives 0.75, and 1.25 gives 0.25.
double wrap01(double v) {
  return std::fmod(std::fmod(v, 1.0) + 1.0, 1.0);
}

// The first three byte pairs after the first "#"; a pair that is missing or not hex reads 0.
RgbBytes hexBytes(std::string_view text) {
  std::string s(text);
  if (auto hash = s.find('#'); hash != std::string::npos) s.erase(hash, 1);
  int v[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    // A pair needs both of its characters, so "#abc" reads ab for red and leaves green and blue at
    // 0.
    if (2 * i + 1 >= s.size()) break;
    v[i] = hexPairOrZero(s, 2 * i);
  }
  return {v[0], v[1], v[2]};
}

std::string bytesToHex(RgbBytes c) {
  std::string out = "#";
  for (int v : {c.r, c.g, c.b}) appendHexByte(out, v);
  return out;
}

// Seven characters hold "#" and six digits. Shorter text stays short, and nothing here checks that
// the text is a colour.
std::string lowerPrefix7(std::string_view text) {
  std::string out(text.substr(0, 7));
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

}  // namespace

double srgbToLinear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Negative input, which out-of-gamut colours produce, takes the straight branch. The power branch
// would turn it into NaN.
double linearToSrgb(double v) {
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

Oklab linearSrgbToOklab(double r, double g, double b) {
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Cubing undoes the cube roots of linearSrgbToOklab. Colours outside the gamut give channels below
// 0 or above 1, and these are passed on unclamped.
LinearRgb oklabToLinearSrgb(double L, double a, double b) {
  const double l_ = L + 0.3963377774 * a + 0.2158037573 * b;
  const double m_ = L - 0.1055613458 * a - 0.0638541728 * b;
  const double s_ = L - 0.0894841775 * a - 1.2914855480 * b;
  const double l = l_ * l_ * l_, m = m_ * m_ * m_, s = s_ * s_ * s_;
  return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
          -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
          -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

Okhsl oklabToOkhsl(double L, double a, double b) {
  const double C = std::sqrt(a * a + b * b);
  const double l = toe(L);
  // Greys have no hue direction, and a / C would divide by zero. The threshold is above zero
  // because the rounded matrices leave white with a b of about 4e-8. At black and white the chroma
  // limits themselves shrink to zero.
  if (C < 1e-7 || L >= 1 - 1e-7 || L <= 1e-7) return {0, 0, l};
  // Negating both arguments turns the angle by half a turn, and the added 0.5 turns it back, which
  // puts h in 0..1 instead of -0.5..0.5. For a = 0, b = 1 the angle is -pi / 2, so h is 0.25.
  const double h = 0.5 + 0.5 * std::atan2(-b, -a) / kPi;
  const auto cs = chromaLimits(L, a / C, b / C);
  double s;
  // The curve gives s = 0.8 at cMid and s = 1 at cMax, with a slope of 1 / c0 at zero chroma.
  // Chroma beyond cMax can give s above 1.
  if (C < cs.cMid) {
    const double k1 = 0.8 * cs.c0;
    const double k2 = 1 - k1 / cs.cMid;
    s = 0.8 * C / (k1 + k2 * C);
  } else {
    // The factor 1.25 * 1.25 makes this part start with the slope at which the lower part ends,
    // 0.64 * c0 / cMid², so there is no kink at s = 0.8.
    const double k1 = 0.2 * cs.cMid * cs.cMid * 1.25 * 1.25 / cs.c0;
    const double k2 = 1 - k1 / (cs.cMax - cs.cMid);
    s = 0.8 + 0.2 * (C - cs.cMid) / (k1 + k2 * (C - cs.cMid));
  }
  return {h, s, l};
}

Oklab okhslToOklab(double h, double s, double l) {
  // Both lightness ends return before chromaLimits, which would divide by zero there. Hue and
  // saturation have no effect on them.
  if (l >= 1 - 1e-9) return {1, 0, 0};
  if (l <= 1e-9) return {0, 0, 0};
  const double L = toeInverse(l);
  if (s <= 1e-9) return {L, 0, 0};
  const double da = std::cos(2 * kPi * h), db = std::sin(2 * kPi * h);
  const auto cs = chromaLimits(L, da, db);
  double C;
  if (s < 0.8) {
    // Stretches 0..0.8 to 0..1, so s = 0.4 gives t = 0.5, and t = 1 would give exactly cMid. The
    // formula for C is the lower part of oklabToOkhsl solved for chroma.
    const double t = 1.25 * s;
    const double k1 = 0.8 * cs.c0;
    const double k2 = 1 - k1 / cs.cMid;
    C = t * k1 / (1 - k2 * t);
  } else {
    // Stretches 0.8..1 to 0..1, so s = 0.9 gives t = 0.5, and s = 1 lands on cMax.
    const double t = 5 * (s - 0.8);
    const double k1 = 0.2 * cs.cMid * cs.cMid * 1.25 * 1.25 / cs.c0;
    const double k2 = 1 - k1 / (cs.cMax - cs.cMid);
    C = cs.cMid + t * k1 / (1 - k2 * t);
  }
  return {L, C * da, C * db};
}

int toByte(double v) {
  // Converting NaN or an infinity to int is undefined, so this test must come before the cast.
  // Positive infinity gives 0 too, not 255.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::min(255.0, std::max(0.0, roundHalfUp(v))));
}

RgbBytes okhslToRgb(double h, double s, double l) {
  // Hue wraps and lightness is clamped, but saturation has no upper bound here. A value above 1
  // asks for chroma past the gamut edge, and toByte then clips the channels.
  const Oklab lab = okhslToOklab(wrap01(h), std::max(0.0, s), clamp01(l));
  const LinearRgb lin = oklabToLinearSrgb(lab[0], lab[1], lab[2]);
  return {toByte(linearToSrgb(lin[0]) * 255), toByte(linearToSrgb(lin[1]) * 255),
          toByte(linearToSrgb(lin[2]) * 255)};
}

// Channels are on the 0..255 scale and may be fractional.
Okhsl rgbToOkhsl(double r, double g, double b) {
  const Oklab lab =
      linearSrgbToOklab(srgbToLinear(r / 255), srgbToLinear(g / 255), srgbToLinear(b / 255));
  return oklabToOkhsl(lab[0], lab[1], lab[2]);
}

std::string okhslToHex(double h, double s, double l) {
  return bytesToHex(okhslToRgb(h, s, l));
}

Okhsl hexToOkhsl(std::string_view text) {
  const RgbBytes c = hexBytes(text);
  return rgbToOkhsl(c.r, c.g, c.b);
}

std::string shiftHexOkhsl(std::string_view text, double dh, double ds, double dl) {
  const Okhsl c = hexToOkhsl(text);
  // Hue wraps while the other two stop at their ends: h = 0.9 with dh = 90 gives 1.15, then 0.15.
  // A grey has hue 0, so raising its saturation tints it with the hue dh.
  return okhslToHex(wrap01(c.h + dh / 360), clamp01(c.s + ds / 100), clamp01(c.l + dl / 100));
}

std::vector<std::string> interpolateRampColors(std::string_view from, std::string_view to, double n,
                                               double twist) {
  if (!isIntegral(n) || n < 2) return {};
  const auto count = static_cast<std::size_t>(n);
  auto labOf = [](std::string_view text) {
    const RgbBytes c = hexBytes(text);
    return linearSrgbToOklab(srgbToLinear(c.r / 255.0), srgbToLinear(c.g / 255.0),
                             srgbToLinear(c.b / 255.0));
  };
  const Oklab a = labOf(from), b = labOf(to);
  // Both ends are copied from the input text instead of being converted, so rounding cannot alter
  // them.
  std::vector<std::string> out{lowerPrefix7(from)};
  for (std::size_t i = 1; i + 1 < count; ++i) {
    // The first and last steps are the ends themselves, so n = 5 computes t = 0.25, 0.5 and 0.75.
    // The divisor is at least 1 because n is at least 2.
    const double t = static_cast<double>(i) / static_cast<double>(count - 1);
    const double L = a[0] + (b[0] - a[0]) * t;
    double A = a[1] + (b[1] - a[1]) * t;
    double B = a[2] + (b[2] - a[2]) * t;
    if (twist != 0) {
      // The sine is 0 at both ends and 1 halfway, so the turn fades out towards the given colours.
      // A twist of 30 turns the middle by 30 degrees and t = 0.25 by about 21. The rotation keeps
      // chroma unchanged.
      const double angle = twist * kPi / 180 * std::sin(kPi * t);
      const double ca = std::cos(angle), sa = std::sin(angle);
      const double A2 = A * ca - B * sa;
      B = A * sa + B * ca;
      A = A2;
    }
    const Okhsl hsl = oklabToOkhsl(L, A, B);
    // Clamping saturation here pulls a mixed or turned colour back to the gamut edge at its own
    // hue, where clipping the bytes could shift the hue.
    out.push_back(okhslToHex(hsl.h, clamp01(hsl.s), clamp01(hsl.l)));
  }
  out.push_back(lowerPrefix7(to));
  return out;
}

}  // namespace zek
