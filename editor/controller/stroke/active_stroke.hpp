#pragma once
// The stroke in progress: which cel it paints and what it changed so far.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/rect.hpp"
#include "core/view/pixel_perfect.hpp"

namespace zek {

struct ShadeRecord {
  bool alt = false;      // the Alt flag of the latest look
  bool sawRamp = false;  // a pixel inside the active ramp was met
  bool sawOutside = false;
};

struct ActiveStroke {
  EntityId layerId;
  EntityId frameId;
  // Pixel index (the terrain-cell index on a terrain layer) to its value before the stroke
  // first changed it; `order` keeps the order of first change.
  std::unordered_map<int, std::uint8_t> before;
  std::vector<int> order;
  std::unordered_map<int, std::uint8_t> after;  // latest value written
  std::optional<PixelPoint> last;
  std::optional<PixelPerfectState> pp;
  bool pendingErase = false;
  bool pendingAlt = false;
  std::optional<ShadeRecord> shade;
  bool blendPaletteFull = false;
  // The pixels changed since the composite was last refreshed; `pendingAll` when a change
  // reaches further than its own pixel (a terrain cell).
  BoundsAccumulator pending;
  bool pendingAll = false;

  // Keeps the first old value and the latest new one of a pixel.
  void note(int index, std::uint8_t oldValue, std::uint8_t newValue) {
    if (before.emplace(index, oldValue).second) order.push_back(index);
    after[index] = newValue;
  }
  bool changed(int index) const { return before.count(index) != 0; }
};

}  // namespace zek
