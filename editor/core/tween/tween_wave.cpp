#include <cmath>
#include <numbers>

#include "core/tween/tween_motion.hpp"
#include "core/util/rounding.hpp"

namespace zek {
namespace {

// The slide of line i of n at the phase; 0 where the result is not a number.
int waveOffset(const TweenWave& wave, int i, int n, double phase) {
  double weight = 1;
  if (wave.anchor) {
    const double f = n <= 1 ? 0 : static_cast<double>(i) / (n - 1);
    weight = n <= 1 ? 0 : *wave.anchor == "low" ? f : 1 - f;
  }
  const double a = 2 * std::numbers::pi * i / wave.wavelength;
  const double offset = roundHalfUp(weight * wave.amplitude * (std::sin(a - phase) - std::sin(a)));
  if (!std::isfinite(offset)) return 0;
  return static_cast<int>(offset);
}

}  // namespace

double wavePhase(const TweenWave& wave, int k, int u, std::string_view easing) {
  return 2 * std::numbers::pi * wave.cycles * applyEasing(static_cast<double>(k) / (u + 1), easing);
}

Bytes renderWaveFrame(const Bytes& source, int width, int height, const TweenWave& wave,
                      double phase, std::optional<TileMode> tile) {
  Bytes out(source.size(), 0);
  if (width <= 0 || height <= 0 || source.size() < static_cast<std::size_t>(width) * height)
    return out;
  const bool rows = wave.axis != "y";
  const int lines = rows ? height : width;
  const int length = rows ? width : height;
  const bool wraps = rows ? wrapsX(tile) : wrapsY(tile);
  for (int i = 0; i < lines; ++i) {
    const int offset = waveOffset(wave, i, lines, phase);
    for (int j = 0; j < length; ++j) {
      int from = j - offset;
      if (from < 0 || from >= length) {
        if (!wraps) continue;
        from = wrapCoord(from, length);
      }
      const auto to =
          rows ? static_cast<std::size_t>(i) * width + j : static_cast<std::size_t>(j) * width + i;
      const auto src = rows ? static_cast<std::size_t>(i) * width + from
                            : static_cast<std::size_t>(from) * width + i;
      out[to] = source[src];
    }
  }
  return out;
}

}  // namespace zek
