#pragma once
// The live selection as a canvas mask, the form ops, strokes and transforms take.
#include <optional>
#include <vector>

#include "core/selection/mask_rle.hpp"
#include "core/selection/selection.hpp"
#include "core/util/rect.hpp"

namespace zek {

struct SelectionMaskRecord {
  SelectionMask mask;              // width × height bytes, 1 = selected
  std::vector<PixelPoint> points;  // the selected pixels on the canvas, in selection order
  Rect bounds;                     // smallest rectangle holding every point
};

// None without a selection or when no selected pixel lies on the canvas.
std::optional<SelectionMaskRecord> selectionToMask(const std::optional<Selection>& selection,
                                                   int width, int height);

}  // namespace zek
