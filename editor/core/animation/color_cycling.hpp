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

// The palette's colours t ms after cycling started, each cycling ramp moving its colours by
// its phase (a later ramp decides a shared slot); none when nothing cycles.
std::optional<std::vector<ColorValue>> cycledColors(const Document& doc, double t);
// Milliseconds until the next cycling ramp steps (at least 1); 1000 when nothing cycles.
double nextCycleChangeMs(const Document& doc, double t);

// The plan of a GIF with the cycling baked in; it comes with the GIF bake.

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
