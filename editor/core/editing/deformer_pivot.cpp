/*
 * Averages the four source corners, or halves the canvas size.
 */
#include "core/editing/deformer_pivot.hpp"

namespace zek {

Point deformerPivot(const DeformerParams& params, int width, int height) {
  if (const auto* ft = std::get_if<FreeTransformParams>(&params); ft && ft->srcCorners) {
    Point sum;
    for (const auto& c : *ft->srcCorners) {
      sum.x += c.x;
      sum.y += c.y;
    }
    return {sum.x / 4, sum.y / 4};
  }
  // Dividing by 2.0 keeps half pixels: width 5 gives 2.5.
  return {width / 2.0, height / 2.0};
}

}  // namespace zek
