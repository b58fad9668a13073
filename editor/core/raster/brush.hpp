#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/raster/points.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

enum class BrushKind { Round, Square, Custom, Pattern };
enum class BrushMode { Colors, Mask };

// The footprint stamped at every pixel of a stroke.
struct BrushSpec {
  BrushKind kind = BrushKind::Round;
  int size = 1;  // round and square: 1..64
  int w = 0;     // custom: 1..64 per side
  int h = 0;
  std::vector<std::optional<std::string>> cells;  // custom: w*h colour texts or none, row-major
  BrushMode mode = BrushMode::Colors;  // custom: each cell's colour, or a silhouette ("mask")
  std::string brushId;                 // pattern: a library reference not yet resolved
  friend bool operator==(const BrushSpec&, const BrushSpec&) = default;
};

// One cell of a footprint or a stroke: an offset (footprint) or a position (stroke), with the
// colour text a "colors" custom brush paints there.
struct BrushCell {
  int x = 0;
  int y = 0;
  std::optional<std::string> color;
  friend bool operator==(const BrushCell&, const BrushCell&) = default;
};
using Footprint = std::vector<BrushCell>;

// max(1, min(64, round(size))), halves up; NaN gives 1.
int clampBrushSize(double size);

// The first rule a brush value breaks, as the message the op reports; none when it is a
// usable round, square or custom brush.
std::optional<std::string> checkBrush(const Json& spec);

// checkBrush, then the brush it describes.
Result<BrushSpec> brushFromJson(const Json& spec);

// Offsets of the brush's cells from the stamping point. Even sizes reach one cell further up
// and left than down and right. Round and square footprints are built once per size.
Footprint brushCells(const BrushSpec& spec);

// The brush stamped at the first point and along the Bresenham line to each further point:
// each position once, in first-stamped order; a later colour cell replaces the colour stored.
std::vector<BrushCell> strokeCells(const PixelPoints& points, const BrushSpec& spec);

// The canvas a stroke lands on; a wrapping axis folds positions back onto it.
struct StrokeCanvas {
  int width = 0, height = 0;
  bool wrapX = false, wrapY = false;
};

// strokeCells restricted to the cells that land on the canvas, in the same order and with the
// same colours, positions folded on the wrapping axes. Only the part of each segment within
// the brush's reach of the canvas is walked on a bounded axis; on a wrapping axis the whole
// segment is, so callers bound its length there.
std::vector<BrushCell> strokeCellsOn(const PixelPoints& points, const BrushSpec& spec,
                                     const StrokeCanvas& canvas);

}  // namespace zek
