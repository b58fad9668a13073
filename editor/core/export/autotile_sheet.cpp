/*
 * Chooses a terrain colour by counting palette indices over the sheet and formatting the winner as
 * hex.
 */
#include "core/export/autotile_sheet.hpp"

#include <array>
#include <cstdio>

#include "core/color/color_value.hpp"

namespace zek {

std::string autotileTerrainColor(const AutotileSheet& sheet, const Palette& palette) {
  std::array<std::size_t, 256> counts{};
  std::array<std::size_t, 256> firstSeen{};
  for (std::size_t i = 0; i < sheet.indices.size(); ++i) {
    const std::uint8_t index = sheet.indices[i];
    // The old count is zero only at an index's first pixel, so its position is recorded once, for
    // breaking ties.
    if (index != 0 && counts[index]++ == 0) firstSeen[index] = i;
  }
  int best = 0;
  for (int index = 1; index < 256; ++index) {
    if (counts[index] == 0) continue;
    if (best == 0 || counts[index] > counts[best] ||
        (counts[index] == counts[best] && firstSeen[index] < firstSeen[best]))
      best = index;
  }
  if (best == 0) return "#808080";
  const ColorValue value =
      static_cast<std::size_t>(best) < palette.colors.size() ? palette.colors[best] : 0;
  const Rgba c = unpackColor(value);
  // Room for "#", six hex digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

}  // namespace zek
