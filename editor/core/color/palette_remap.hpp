#pragma once
#include <optional>
#include <vector>

#include "core/color/palette.hpp"

namespace zek {

// Index tables for rewriting pixels when palette entries go away or move: entry i of the
// table is the new index of old index i.

// Removing one entry: later entries move down by one; the removed index maps to the
// replacement in the new numbering (0 makes its pixels transparent).
std::vector<int> removalRemap(int count, int removed, int replacement);
// Moving one entry from `from` to `to`; the entries in between shift by one.
std::vector<int> moveRemap(int count, int from, int to);

// The palette panel's range pick from index a to index b: the placed colours inside the
// rectangle their cells span (rows, then columns, each running from a towards b), or the tray
// colours from a to b; none when either index is out of range or one is placed and the other
// is not.
std::optional<std::vector<int>> paletteIndicesBetween(
    const std::vector<std::optional<PaletteCell>>& positions, int count, double a, double b);

}  // namespace zek
