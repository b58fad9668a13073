/*
 * Picks a rasteriser by shape name and turns a tool drag into the corners such a rasteriser takes.
 * An unknown name gives nullopt, which differs from the empty list of a shape wholly outside the
 * clip.
 */
#include "core/raster/shape.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/raster/ellipse.hpp"
#include "core/raster/line.hpp"
#include "core/raster/points.hpp"
#include "core/raster/rect.hpp"

namespace zek {

std::optional<PixelPoints> rasterizeShape(std::string_view shape, int x0, int y0, int x1, int y1,
                                          bool filled) {
  if (shape == "line") return bresenhamLine(x0, y0, x1, y1);
  if (shape == "rect") return rectPoints(x0, y0, x1, y1, filled);
  if (shape == "ellipse") return ellipsePoints(x0, y0, x1, y1, filled);
  return std::nullopt;
}

std::optional<PixelPoints> rasterizeShapeIn(std::string_view shape, int x0, int y0, int x1, int y1,
                                            bool filled, const ClipBox& clip) {
  if (shape == "line") {
    PixelPoints out;
    visitBresenhamIn(x0, y0, x1, y1, clip, [&](std::int64_t x, std::int64_t y, std::int64_t) {
      out.push_back({static_cast<int>(x), static_cast<int>(y)});
    });
    return out;
  }
  if (shape == "rect") return rectPointsIn(x0, y0, x1, y1, filled, clip);
  if (shape == "ellipse") return ellipsePointsIn(x0, y0, x1, y1, filled, clip);
  return std::nullopt;
}

ShapeCorners constrainDrag(std::string_view shape, PixelPoint start, PixelPoint current,
                           DragOptions options) {
  int dx = current.x - start.x;
  int dy = current.y - start.y;
  if (options.constrain) {
    int ax = std::abs(dx), ay = std::abs(dy), m = std::max(ax, ay);
    if (shape != "line") {
      // A zero extent counts as positive, so the drag (-5, 0) becomes (-5, 5).
      dx = dx < 0 ? -m : m;
      dy = dy < 0 ? -m : m;
    } else if (ax > 2 * ay) {
      // The drag goes flat only when one extent is more than twice the other: (9, 4) becomes (9,
      // 0), while (8, 4) becomes the diagonal (8, 8).
      dy = 0;
    } else if (ay > 2 * ax) {
      dx = 0;
    } else {
      // Here one extent is zero only if both are, so the result is a true diagonal or an empty
      // drag.
      dx = stepSign(dx) * m;
      dy = stepSign(dy) * m;
    }
  }
  // Runs after the constraint, so the mirrored corner keeps the square or the angle. The start is
  // the middle pixel of a span of 2 · |dx| + 1.
  if (options.fromCenter) return {start.x - dx, start.y - dy, start.x + dx, start.y + dy};
  return {start.x, start.y, start.x + dx, start.y + dy};
}

}  // namespace zek
