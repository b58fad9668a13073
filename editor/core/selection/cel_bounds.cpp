/*
 * Grows one rectangle over the pixel buffers of a cel list, remembering image ids so that cels
 * sharing an image cost one scan.
 */
#include "core/selection/cel_bounds.hpp"

#include <unordered_set>

#include "core/selection/bounds.hpp"

namespace zek {

std::optional<Rect> celsContentBounds(const std::vector<Cel>& cels, int width, int height) {
  std::optional<Rect> out;
  std::unordered_set<EntityId> measured;
  for (const auto& cel : cels) {
    if (!measured.insert(cel.imageId).second || !cel.pixels) continue;
    out = unionRect(out, contentBounds(*cel.pixels, width, height));
  }
  return out;
}

}  // namespace zek
