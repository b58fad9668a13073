#pragma once
// The geometry of a shape drag as the canvas previews and commits it: the constrained corners,
// and for lines with clean-slope snapping on, the snapped end with its run pattern.
#include <optional>
#include <string>
#include <string_view>

#include "core/raster/line_pattern.hpp"
#include "core/raster/points.hpp"
#include "core/raster/shape.hpp"

namespace zek {

struct IsoSnapOptions {
  bool on = false;
  bool fixed = false;  // "fixed" mode; else "auto"
  LinePattern pattern = defaultLinePattern();
  double degrees = 12;
  friend bool operator==(const IsoSnapOptions&, const IsoSnapOptions&) = default;
};

struct SnappedLine {
  ShapeCorners corners;
  std::optional<LinePattern> pattern;
  friend bool operator==(const SnappedLine&, const SnappedLine&) = default;
};

SnappedLine snappedLineGeometry(std::string_view shape, PixelPoint anchor, PixelPoint cursor,
                                DragOptions drag, const IsoSnapOptions& snap);

// The cells of a geometry: the pattern line when it carries a pattern, else the rasterised
// shape ("line", "rect", "ellipse"; the fill tools name their shape with "-fill").
PixelPoints geometryCells(std::string_view tool, const SnappedLine& geometry);

// "rect" for "rect" and "rect-fill", "ellipse" for the ellipses, "line" for "line"; none for
// other tools.
std::optional<std::string> shapeOfTool(std::string_view tool);

}  // namespace zek
