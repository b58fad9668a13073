/*
 * Reads a palette whose lists may be absent or too short as if they were complete, and settles
 * which colour an index shows under a variant. The list readers size their results from colors, so
 * callers can use one index across all of them. effectiveColorAt holds the rule that chooses
 * between an override and the base colour, and effectiveColors applies it to the whole palette.
 * Nothing here modifies a palette, but the non-const findVariant returns a pointer through which a
 * caller can.
 */
#include "core/color/palette.hpp"

namespace zek {

Palette emptyPalette() {
  return Palette{};
}

Palette clonePalette(const Palette& palette) {
  return palette;
}

std::vector<PaletteVariant> cloneVariants(const std::vector<PaletteVariant>& variants) {
  return variants;
}

int effectiveGridCols(const Palette& palette) {
  return palette.gridCols.value_or(kDefaultGridCols);
}

// Copying stops at the shorter list: three colours with one stored position give that position and
// two empty entries, and positions past the last colour are dropped.
std::vector<std::optional<PaletteCell>> positionsOf(const Palette& palette) {
  std::vector<std::optional<PaletteCell>> out(palette.colors.size());
  if (palette.positions)
    for (std::size_t i = 0; i < out.size() && i < palette.positions->size(); ++i)
      out[i] = (*palette.positions)[i];
  return out;
}

std::vector<std::optional<std::string>> namesOf(const Palette& palette) {
  std::vector<std::optional<std::string>> out(palette.colors.size());
  if (palette.names)
    for (std::size_t i = 0; i < out.size() && i < palette.names->size(); ++i)
      out[i] = (*palette.names)[i];
  return out;
}

const std::vector<PaletteVariant>& variantsOf(const Palette& palette) {
  // Gives the returned reference something that outlives the call when the palette has no
  // variants. Otherwise the reference points into the palette.
  static const std::vector<PaletteVariant> none;
  return palette.variants ? *palette.variants : none;
}

// The first match wins. The pointer refers into the variants vector, so adding or removing
// variants can leave it dangling.
const PaletteVariant* findVariant(const Palette& palette, const std::string& id) {
  // An empty id finds nothing, even if a variant's own id is empty.
  if (id.empty() || !palette.variants) return nullptr;
  for (const auto& v : *palette.variants)
    if (v.id == id) return &v;
  return nullptr;
}

PaletteVariant* findVariant(Palette& palette, const std::string& id) {
  // The palette arrives as non-const, so removing the const that the shared search added is
  // allowed.
  return const_cast<PaletteVariant*>(findVariant(static_cast<const Palette&>(palette), id));
}

const PaletteVariant* activeVariant(const Palette& palette) {
  // An active id that matches no variant gives nullptr, which the colour functions read as the
  // base colours.
  return palette.activeVariantId ? findVariant(palette, *palette.activeVariantId) : nullptr;
}

// Returns the stored overrides as they are, including one at index 0 that effectiveColorAt would
// ignore.
std::vector<std::optional<ColorValue>> variantColorsOf(const Palette& palette,
                                                       const PaletteVariant& variant) {
  std::vector<std::optional<ColorValue>> out(palette.colors.size());
  for (std::size_t i = 0; i < out.size() && i < variant.colors.size(); ++i)
    out[i] = variant.colors[i];
  return out;
}

ColorValue effectiveColorAt(const Palette& palette, const PaletteVariant* variant, int index) {
  // An index outside the palette reads as 0, the value the transparent slot starts with.
  if (index < 0 || static_cast<std::size_t>(index) >= palette.colors.size()) return 0;
  const ColorValue base = palette.colors[static_cast<std::size_t>(index)];
  if (!variant || index == 0) return base;
  const auto i = static_cast<std::size_t>(index);
  if (i >= variant->colors.size() || !variant->colors[i]) return base;
  return *variant->colors[i];
}

std::vector<ColorValue> effectiveColors(const Palette& palette, const PaletteVariant* variant) {
  std::vector<ColorValue> out(palette.colors.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = effectiveColorAt(palette, variant, static_cast<int>(i));
  return out;
}

int variantOverrideCount(const Palette& palette, const PaletteVariant& variant) {
  int n = 0;
  // Starts at 1 because an override at index 0 has no effect, and ignores overrides past the last
  // colour. An override equal to its base colour still counts.
  for (std::size_t i = 1; i < palette.colors.size() && i < variant.colors.size(); ++i)
    if (variant.colors[i]) ++n;
  return n;
}

}  // namespace zek
