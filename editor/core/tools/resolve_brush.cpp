/*
 * Maps a stored brush to a BrushSpec, searching the library by id only for the custom kind; the
 * first matching entry wins.
 */
#include "core/tools/resolve_brush.hpp"

namespace zek {

BrushSpec resolveBrush(const ToolBrush& brush, const std::vector<CustomBrush>& library) {
  BrushSpec spec;
  if (brush.kind != "custom") {
    // Any kind other than "square" falls back to round.
    spec.kind = brush.kind == "square" ? BrushKind::Square : BrushKind::Round;
    spec.size = brush.size;
    return spec;
  }
  for (const auto& entry : library) {
    if (entry.id != brush.brushId) continue;
    spec.kind = BrushKind::Custom;
    spec.w = entry.w;
    spec.h = entry.h;
    spec.cells = entry.cells;
    spec.mode = brush.mode == "mask" ? BrushMode::Mask : BrushMode::Colors;
    return spec;
  }
  return spec;
}

}  // namespace zek
