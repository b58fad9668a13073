/*
 * Converts packed selection keys into a byte mask, a point list and bounds in one pass, so the
 * three agree.
 */
#include "core/editing/selection_mask.hpp"

namespace zek {

std::optional<SelectionMaskRecord> selectionToMask(const std::optional<Selection>& selection,
                                                   int width, int height) {
  if (!selection || selection->empty()) return std::nullopt;
  SelectionMaskRecord out;
  out.mask.assign(cellCount(width, height), 0);
  BoundsAccumulator acc;
  for (auto key : selection->packed()) {
    const auto p = Selection::unpack(key);
    // Outside x values would otherwise land in a neighbouring row of the mask.
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height) continue;
    out.mask[static_cast<std::size_t>(p.y) * width + p.x] = 1;
    out.points.push_back(p);
    acc.add(p.x, p.y);
  }
  const auto bounds = acc.rect();
  // Guarantees that a returned record holds at least one point.
  if (!bounds) return std::nullopt;
  out.bounds = *bounds;
  return out;
}

}  // namespace zek
