/*
 * Finds the palette index for a colour, by exact match or by smallest distance, and can append a
 * colour that is missing. The searches scan from the low end, so duplicates resolve to the lowest
 * index. nearestColorIndex and findOrAddColor send values with a zero low byte straight to index
 * 0, while the exact searches compare the whole value.
 */
#include "core/color/palette_lookup.hpp"

#include <limits>

namespace zek {

int exactColorIndex(const Palette& palette, ColorValue value) {
  for (std::size_t i = 0; i < palette.colors.size(); ++i)
    if (palette.colors[i] == value) return static_cast<int>(i);
  return -1;
}

int exactColorIndexInVariant(const Palette& palette, const PaletteVariant* variant,
                             ColorValue value) {
  if (!variant) return exactColorIndex(palette, value);
  for (std::size_t i = 0; i < palette.colors.size(); ++i)
    if (effectiveColorAt(palette, variant, static_cast<int>(i)) == value)
      return static_cast<int>(i);
  return -1;
}

int nearestColorIndex(const Palette& palette, ColorValue value) {
  if ((value & 0xFF) == 0) return 0;
  // Stays 0 when the loop has no colour to look at.
  int best = 0;
  std::int64_t bestDist = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 1; i < palette.colors.size(); ++i) {
    const std::int64_t d = colorDistanceSq(palette.colors[i], value);
    // The strict comparison keeps the earlier index when two colours are equally far away.
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int findOrAddColor(Palette& palette, ColorValue value) {
  if ((value & 0xFF) == 0) return 0;
  const int found = exactColorIndex(palette, value);
  if (found >= 0) return found;
  // Tested after the search, so a full palette still returns the index of a colour it already
  // holds.
  if (palette.colors.size() >= static_cast<std::size_t>(kMaxPaletteColors)) return -1;
  palette.colors.push_back(value);
  return static_cast<int>(palette.colors.size() - 1);
}

}  // namespace zek
