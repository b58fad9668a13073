/*
 * Works out which grid cell each chosen colour should take so that the colours read in sorted
 * order. It validates the indices, collects the placed colours with their cells, and puts the
 * cells in reading order. The colours are then ordered by the key, or by reversing their current
 * layout, and the two lists are paired by rank. The palette is not modified; the caller gets the
 * new cells as a list.
 */
#include "core/color/palette_sort.hpp"

#include <algorithm>
#include <unordered_set>

#include "core/color/okhsl.hpp"
#include "core/util/json_number.hpp"
#include "core/util/rounding.hpp"

namespace zek {

// parsePaletteSortKey casts a position in this list to the enum, so the names must stay in the
// order of PaletteSortKey.
const std::array<std::string_view, 5> paletteSortKeys = {"hue", "saturation", "lightness", "alpha",
                                                         "reverse"};

std::optional<PaletteSortKey> parsePaletteSortKey(std::string_view name) {
  for (std::size_t i = 0; i < paletteSortKeys.size(); ++i)
    if (paletteSortKeys[i] == name) return static_cast<PaletteSortKey>(i);
  return std::nullopt;
}

namespace {

bool readingOrder(const PaletteCell& a, const PaletteCell& b) {
  return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// Vectors compare element by element, so the first number decides and the later ones break ties.
std::vector<double> sortVector(ColorValue color, PaletteSortKey key) {
  const Rgba c = unpackColor(color);
  const Okhsl o = rgbToOkhsl(c.r, c.g, c.b);
  switch (key) {
    case PaletteSortKey::Hue:
      // The leading 0 or 1 puts near-greys after all the real hues, because their hue carries
      // little meaning. Among themselves they go from dark to light.
      return o.s < 0.01 ? std::vector<double>{1, o.l, 0, 0} : std::vector<double>{0, o.h, o.l, o.s};
    case PaletteSortKey::Saturation:
      return {o.s, o.l, o.h};
    case PaletteSortKey::Lightness:
      return {o.l, o.h, o.s};
    // Handles Alpha. Reverse does not reach this function, since sortPaletteCells orders it
    // without looking at colours.
    default:
      return {static_cast<double>(c.a), o.l, o.h, o.s};
  }
}

}  // namespace

Result<std::vector<SortedCell>> sortPaletteCells(const Palette& palette,
                                                 const PaletteVariant* variant,
                                                 const std::vector<double>& indices,
                                                 PaletteSortKey key) {
  const auto positions = positionsOf(palette);
  const double count = static_cast<double>(palette.colors.size());
  std::unordered_set<int> seen;
  std::vector<SortedCell> candidates;
  for (double entry : indices) {
    // One bad entry fails the whole call, even when the rest are usable. Index 0 is refused as
    // well, and the check must precede the cast and the lookup in positions.
    if (!isIntegral(entry) || entry <= 0 || entry >= count)
      return fail("index out of range: " + formatNumber(entry));
    const int i = static_cast<int>(entry);
    // A repeated index counts once; otherwise one colour would be given two cells.
    if (!seen.insert(i).second) continue;
    if (const auto& cell = positions[static_cast<std::size_t>(i)]) candidates.push_back({i, *cell});
  }
  if (candidates.size() < 2)
    return fail("need at least 2 placed colors to sort (tray colors have no cell)");

  std::vector<PaletteCell> cells;
  for (const auto& c : candidates) cells.push_back(c.cell);
  std::sort(cells.begin(), cells.end(), readingOrder);

  std::vector<int> order;
  if (key == PaletteSortKey::Reverse) {
    // Ordering by present cell and reading it backwards swaps the first colour with the last. The
    // colours and the variant play no part.
    auto byCell = candidates;
    std::stable_sort(byCell.begin(), byCell.end(), [](const SortedCell& a, const SortedCell& b) {
      return readingOrder(a.cell, b.cell);
    });
    for (auto it = byCell.rbegin(); it != byCell.rend(); ++it) order.push_back(it->index);
  } else {
    struct Keyed {
      int index;
      std::vector<double> key;
    };
    std::vector<Keyed> keyed;
    for (const auto& c : candidates)
      keyed.push_back({c.index, sortVector(effectiveColorAt(palette, variant, c.index), key)});
    // The index settles equal keys, so the result does not depend on the order of the input
    // indices.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      if (a.key != b.key) return a.key < b.key;
      return a.index < b.index;
    });
    for (const auto& k : keyed) order.push_back(k.index);
  }

  std::vector<SortedCell> out;
  // The k-th colour takes the k-th cell, so the selection keeps exactly the cells it already had.
  // If colours 5 and 7 hold cells A and B in reading order and 7 sorts first, then 7 gets A and 5
  // gets B.
  for (std::size_t k = 0; k < order.size(); ++k) out.push_back({order[k], cells[k]});
  return out;
}

}  // namespace zek
