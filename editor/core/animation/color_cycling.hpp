#pragma once
// Colour cycling: every ramp with an enabled cycle rotates its colours along the ramp at its
// own step time, independently of the frames. Nothing here changes the document.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"

namespace zek {

// An enabled cycle on at least 2 indices, all inside 1..palette length − 1.
bool isCyclingRamp(const Ramp& ramp, std::size_t paletteLength);
bool hasCyclingRamps(const Document& doc);

// How many positions n colours have moved t ms after the cycle started (0..n − 1).
int cyclePhase(const RampCycle& cycle, int n, double t);

// The palette at time t (none when nothing cycles), the wait until the next step, and the
// plan of a GIF with the cycling baked in; they come with the cycle preview and the bake.
std::optional<std::vector<ColorValue>> cycledColors(const Document& doc, double t);
double nextCycleChangeMs(const Document& doc, double t);

struct CycleBakeFrame {
  EntityId frameId;
  int delayMs = 0;
  std::vector<ColorValue> colors;  // a full palette
};

struct CycleBakePlan {
  std::vector<CycleBakeFrame> frames;
  double totalMs = 0;
  bool capped = false;
};

std::optional<CycleBakePlan> planCycleBake(const Document& doc);

}  // namespace zek
