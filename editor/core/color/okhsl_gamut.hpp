#pragma once

namespace zek::okhsl_detail {

// Chroma limits of the sRGB gamut at lightness L for the unit hue direction (a, b).
struct ChromaLimits {
  double c0, cMid, cMax;
};

ChromaLimits chromaLimits(double L, double a, double b);

double toe(double x);
double toeInverse(double x);

}  // namespace zek::okhsl_detail
