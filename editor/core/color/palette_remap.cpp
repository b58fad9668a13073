/*
 * Builds old-to-new index tables for removing or moving a palette entry, and lists the colours
 * that a range pick covers. The tables only describe the change; applying them to pixels and to
 * the palette is left to the caller. The range pick works in one of two ways, by grid rectangle or
 * by index order, depending on whether its two ends are placed.
 */
#include "core/color/palette_remap.hpp"

#include <algorithm>

#include "core/util/rounding.hpp"

namespace zek {

// The replacement is given in the old numbering and shifted here if it lies after the removed
// entry. With count 5, removed 2 and replacement 4 the table is 0, 1, 3, 2, 3.
std::vector<int> removalRemap(int count, int removed, int replacement) {
  // A negative count would become a huge size in the cast, so it is treated as zero.
  std::vector<int> out(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    if (i < removed)
      out[static_cast<std::size_t>(i)] = i;
    else if (i > removed)
      out[static_cast<std::size_t>(i)] = i - 1;
    else
      out[static_cast<std::size_t>(i)] = replacement < removed ? replacement : replacement - 1;
  }
  return out;
}

// Moving 1 to 3 among 5 entries gives 0, 3, 1, 2, 4, and moving 3 to 1 gives 0, 2, 3, 1, 4. Equal
// ends leave each index where it is.
std::vector<int> moveRemap(int count, int from, int to) {
  std::vector<int> out(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    int v = i;
    if (i == from)
      v = to;
    else if (from < to && i > from && i <= to)
      v = i - 1;
    else if (to < from && i >= to && i < from)
      v = i + 1;
    out[static_cast<std::size_t>(i)] = v;
  }
  return out;
}

std::optional<std::vector<int>> paletteIndicesBetween(
    const std::vector<std::optional<PaletteCell>>& positions, int count, double a, double b) {
  // The ends arrive as doubles, so fractions must be refused before the casts below. Index 0, the
  // transparent slot, cannot be an end.
  auto valid = [&](double v) { return isIntegral(v) && v > 0 && v < count; };
  if (!valid(a) || !valid(b)) return std::nullopt;
  const int ia = static_cast<int>(a), ib = static_cast<int>(b);
  auto cellOf = [&](int i) -> std::optional<PaletteCell> {
    // An index past the end of the positions list counts as a tray colour.
    return static_cast<std::size_t>(i) < positions.size() ? positions[static_cast<std::size_t>(i)]
                                                          : std::nullopt;
  };
  const auto ca = cellOf(ia), cb = cellOf(ib);
  std::vector<int> out;
  if (ca && cb) {
    const int x0 = std::min(ca->x, cb->x), x1 = std::max(ca->x, cb->x);
    const int y0 = std::min(ca->y, cb->y), y1 = std::max(ca->y, cb->y);
    struct Hit {
      int index;
      PaletteCell cell;
    };
    std::vector<Hit> hits;
    for (int i = 1; i < count; ++i) {
      const auto c = cellOf(i);
      if (c && c->x >= x0 && c->x <= x1 && c->y >= y0 && c->y <= y1) hits.push_back({i, *c});
    }
    // The order follows the drag. From (3, 0) to (1, 1) it lists row 0 from x = 3 down to 1, then
    // row 1 the same way.
    const bool rowsDown = cb->y >= ca->y, colsRight = cb->x >= ca->x;
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& p, const Hit& q) {
      if (p.cell.y != q.cell.y) return rowsDown ? p.cell.y < q.cell.y : p.cell.y > q.cell.y;
      return colsRight ? p.cell.x < q.cell.x : p.cell.x > q.cell.x;
    });
    for (const Hit& h : hits) out.push_back(h.index);
    return out;
  }
  if (ca || cb) return std::nullopt;
  const int step = ib >= ia ? 1 : -1;
  // The exit test comes after the push, so b is included in both directions and a == b yields one
  // entry. Placed colours in between are skipped.
  for (int i = ia;; i += step) {
    if (!cellOf(i)) out.push_back(i);
    if (i == ib) break;
  }
  return out;
}

}  // namespace zek
