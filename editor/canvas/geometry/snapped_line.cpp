/*
 * Turns a shape drag into corners, then into cells. A pattern set by snappedLineGeometry makes
 * geometryCells take the pattern line instead of the plain rasteriser.
 */
#include "canvas/geometry/snapped_line.hpp"

#include "core/raster/line_snap.hpp"
#include "core/tools/shape_tools.hpp"

namespace zek {

SnappedLine snappedLineGeometry(std::string_view shape, PixelPoint anchor, PixelPoint cursor,
                                DragOptions drag, const IsoSnapOptions& snap) {
  SnappedLine constrained{constrainDrag(shape, anchor, cursor, drag), std::nullopt};
  // Snapping applies to lines alone, and the constrain and from-centre drags take precedence over
  // it.
  if (shape != "line" || !snap.on || drag.constrain || drag.fromCenter) return constrained;
  if (!snap.fixed) {
    // autoSnap answers the snapped end point with the run pattern of its direction.
    const auto snapped = autoSnap(anchor, cursor);
    // Without a snapped end the drag keeps its constrained corners and carries no pattern.
    if (!snapped) return constrained;
    return {{anchor.x, anchor.y, snapped->x, snapped->y}, snapped->pattern};
  }
  const auto end = fixedSnap(anchor, cursor, snap.pattern, snap.degrees);
  if (!end) return constrained;
  return {{anchor.x, anchor.y, end->x, end->y}, snap.pattern};
}

PixelPoints geometryCells(std::string_view tool, const SnappedLine& geometry) {
  const ShapeCorners& c = geometry.corners;
  // A pattern decides the cells whatever the tool is.
  if (geometry.pattern) return patternLine(c.x0, c.y0, c.x1, c.y1, *geometry.pattern);
  const auto shape = shapeOfTool(tool);
  const auto shapeTool = shapeToolFor(tool);
  const bool filled = shapeTool && shapeTool->filled;
  // A tool without a shape is drawn as a line, and a refused rasterisation yields no cells.
  return rasterizeShape(shape ? *shape : std::string("line"), c.x0, c.y0, c.x1, c.y1, filled)
      .value_or(PixelPoints{});
}

std::optional<std::string> shapeOfTool(std::string_view tool) {
  if (tool == "polyline") return "line";
  if (const auto shape = shapeToolFor(tool)) return std::string(shape->shape);
  return std::nullopt;
}

}  // namespace zek
