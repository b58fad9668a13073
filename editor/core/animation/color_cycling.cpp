/*
 * Derives the palette at a given moment from the ramps: elapsed time becomes a phase, and each
 * cycling ramp's colours are then shifted by that phase in a copy of the document's palette. The
 * same ramp test comes before every use of a ramp's cycle or indices, so the cycle is known to
 * exist and the indices to lie inside the palette.
 */
#include "core/animation/color_cycling.hpp"

#include <algorithm>
#include <cmath>

namespace zek {

bool isCyclingRamp(const Ramp& ramp, std::size_t paletteLength) {
  if (!ramp.cycle || !ramp.cycle->enabled || ramp.indices.size() < 2) return false;
  return std::all_of(ramp.indices.begin(), ramp.indices.end(), [&](int index) {
    return index >= 1 && static_cast<std::size_t>(index) < paletteLength;
  });
}

bool hasCyclingRamps(const Document& doc) {
  return std::any_of(doc.ramps.begin(), doc.ramps.end(), [&](const Ramp& ramp) {
    return isCyclingRamp(ramp, doc.palette.colors.size());
  });
}

int cyclePhase(const RampCycle& cycle, int n, double t) {
  if (n < 2 || cycle.stepMs <= 0) return 0;
  const auto k = static_cast<long long>(std::floor(std::max(0.0, t) / cycle.stepMs));
  // The outer modulo turns n back into 0 at each full turn: with n = 4, k = 1 gives 3 and k = 4
  // gives 0.
  if (cycle.direction == "reverse") return static_cast<int>((n - k % n) % n);
  if (cycle.direction == "pingpong") {
    // The two end positions are not repeated, so the period is 2n - 2: n = 4 runs 0 1 2 3 2 1.
    const long long m = k % (2LL * n - 2);
    return static_cast<int>(m < n ? m : 2LL * n - 2 - m);
  }
  return static_cast<int>(k % n);
}

std::optional<std::vector<ColorValue>> cycledColors(const Document& doc, double t) {
  if (!hasCyclingRamps(doc)) return std::nullopt;
  const std::vector<ColorValue>& base = doc.palette.colors;
  std::vector<ColorValue> colors = base;
  for (const Ramp& ramp : doc.ramps) {
    if (!isCyclingRamp(ramp, base.size())) continue;
    const int n = static_cast<int>(ramp.indices.size());
    const int p = cyclePhase(*ramp.cycle, n, t);
    if (p == 0) continue;
    // Reads from base, not colors, so a slot already written is never the source of the next one.
    // With p = 1, position 0 takes the last colour of the ramp.
    for (int j = 0; j < n; ++j) colors[ramp.indices[j]] = base[ramp.indices[((j - p) % n + n) % n]];
  }
  return colors;
}

double nextCycleChangeMs(const Document& doc, double t) {
  std::optional<double> soonest;
  for (const Ramp& ramp : doc.ramps) {
    if (!isCyclingRamp(ramp, doc.palette.colors.size()) || ramp.cycle->stepMs <= 0) continue;
    const double step = ramp.cycle->stepMs;
    // Exactly on a step the remainder is 0 and the wait is a whole step, not zero.
    const double wait = step - std::fmod(std::max(0.0, t), step);
    soonest = std::min(soonest.value_or(wait), wait);
  }
  return soonest ? std::max(1.0, *soonest) : 1000;
}

}  // namespace zek
