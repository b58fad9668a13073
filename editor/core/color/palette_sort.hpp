#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/color/palette.hpp"
#include "core/util/result.hpp"

namespace zek {

enum class PaletteSortKey { Hue, Saturation, Lightness, Alpha, Reverse };

// "hue", "saturation", "lightness", "alpha", "reverse".
extern const std::array<std::string_view, 5> paletteSortKeys;
std::optional<PaletteSortKey> parsePaletteSortKey(std::string_view name);

struct SortedCell {
  int index;
  PaletteCell cell;
  friend bool operator==(const SortedCell&, const SortedCell&) = default;
};

// New grid cells for the placed colours among `indices`, ordered by the key computed from
// their effective colours under the variant; tray colours are ignored and indices never move.
// Fails with "index out of range: <entry>" or "need at least 2 placed colors to sort (tray
// colors have no cell)".
Result<std::vector<SortedCell>> sortPaletteCells(const Palette& palette,
                                                 const PaletteVariant* variant,
                                                 const std::vector<double>& indices,
                                                 PaletteSortKey key);

}  // namespace zek
