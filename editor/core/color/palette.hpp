#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/color/color_value.hpp"

namespace zek {

// Index 0 is the reserved transparent slot: at most 255 colours besides it.
inline constexpr int kMaxPaletteColors = 256;
inline constexpr int kDefaultGridCols = 16;
inline constexpr int kDefaultGridRows = 256;
inline constexpr int kMaxPaletteVariants = 16;

struct PaletteCell {
  int x = 0, y = 0;
  friend bool operator==(const PaletteCell&, const PaletteCell&) = default;
};

// An alternative colouring over the same indices. A missing or empty entry inherits the base
// colour; index 0 always inherits.
struct PaletteVariant {
  std::string id;
  std::string name;
  std::vector<std::optional<ColorValue>> colors;
  friend bool operator==(const PaletteVariant&, const PaletteVariant&) = default;
};

struct Palette {
  std::vector<ColorValue> colors{0};
  // Parallel to colors, possibly shorter; a missing entry means none.
  std::optional<std::vector<std::optional<std::string>>> names;
  // Parallel to colors, possibly shorter; none is a colour in the tray.
  std::optional<std::vector<std::optional<PaletteCell>>> positions;
  std::optional<int> gridCols;
  std::optional<int> gridRows;
  std::optional<std::vector<PaletteVariant>> variants;
  std::optional<std::string> activeVariantId;
  friend bool operator==(const Palette&, const Palette&) = default;
};

Palette emptyPalette();
// Value copies; kept for the callers that name the copy they make.
Palette clonePalette(const Palette& palette);
std::vector<PaletteVariant> cloneVariants(const std::vector<PaletteVariant>& variants);

int effectiveGridCols(const Palette& palette);
// As long as colors, none where the palette has no entry.
std::vector<std::optional<PaletteCell>> positionsOf(const Palette& palette);
std::vector<std::optional<std::string>> namesOf(const Palette& palette);

// Variants and the effective palette. A variant pointer of nullptr means the base colours.
const std::vector<PaletteVariant>& variantsOf(const Palette& palette);
const PaletteVariant* findVariant(const Palette& palette, const std::string& id);
PaletteVariant* findVariant(Palette& palette, const std::string& id);
const PaletteVariant* activeVariant(const Palette& palette);
std::vector<std::optional<ColorValue>> variantColorsOf(const Palette& palette,
                                                       const PaletteVariant& variant);
ColorValue effectiveColorAt(const Palette& palette, const PaletteVariant* variant, int index);
std::vector<ColorValue> effectiveColors(const Palette& palette, const PaletteVariant* variant);
int variantOverrideCount(const Palette& palette, const PaletteVariant& variant);

}  // namespace zek
