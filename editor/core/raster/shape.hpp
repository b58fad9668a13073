#pragma once
#include <optional>
#include <string_view>

#include "core/raster/line_clip.hpp"
#include "core/raster/points.hpp"

namespace zek {

// "line" -> bresenhamLine, "rect" -> rectPoints, "ellipse" -> ellipsePoints; any other
// shape name gives no list.
std::optional<PixelPoints> rasterizeShape(std::string_view shape, int x0, int y0, int x1, int y1,
                                          bool filled = false);
// rasterizeShape restricted to the clip box, in the same order; lines and boxes take time for
// the points inside only, ellipses for their whole outline (see ellipsePointsIn).
std::optional<PixelPoints> rasterizeShapeIn(std::string_view shape, int x0, int y0, int x1, int y1,
                                            bool filled, const ClipBox& clip);

struct DragOptions {
  bool constrain = false;   // lines snap to 0/45/90 degrees, boxes become squares
  bool fromCenter = false;  // the start point is the centre of the shape
};

struct ShapeCorners {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  friend bool operator==(const ShapeCorners&, const ShapeCorners&) = default;
};

// Turns a shape-tool drag from `start` to `current` into the two corner points.
ShapeCorners constrainDrag(std::string_view shape, PixelPoint start, PixelPoint current,
                           DragOptions options = {});

}  // namespace zek
