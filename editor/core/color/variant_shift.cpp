#include "core/color/variant_shift.hpp"

#include <unordered_set>

#include "core/color/okhsl.hpp"

namespace zek {

std::vector<std::optional<ColorValue>> shiftedVariantColors(const Palette& palette,
                                                            const PaletteVariant& variant,
                                                            const std::vector<int>& indices,
                                                            double dh, double ds, double dl) {
  auto out = variantColorsOf(palette, variant);
  const int count = static_cast<int>(palette.colors.size());
  std::unordered_set<int> seen;
  for (int i : indices) {
    if (i <= 0 || i >= count || !seen.insert(i).second) continue;
    const ColorValue current = effectiveColorAt(palette, &variant, i);
    const Rgba c = unpackColor(current);
    if (c.a == 0) continue;
    const std::string opaque = formatHexColor(packColor(c.r, c.g, c.b, 255));
    const Rgba s = unpackColor(parseHexColor(shiftHexOkhsl(opaque, dh, ds, dl)));
    const ColorValue shifted = packColor(s.r, s.g, s.b, c.a);
    const auto at = static_cast<std::size_t>(i);
    if (shifted != current || out[at]) out[at] = shifted;
  }
  return out;
}

}  // namespace zek
