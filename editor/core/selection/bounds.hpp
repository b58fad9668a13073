#pragma once
// Bounding rectangles of masks, buffers and cell grids, and moving a mask to a new canvas.
#include <cstdint>
#include <optional>
#include <span>

#include "core/selection/mask_rle.hpp"
#include "core/util/rect.hpp"

namespace zek {

// Rectangle of the selected cells; {0, 0, 0, 0} when none is selected.
Rect maskBounds(MaskView mask, int width, int height);

// Each selected cell moved by (dx, dy) onto a canvas of the new size; none when nothing lands.
std::optional<SelectionMask> shiftMask(MaskView mask, int oldWidth, int oldHeight, int newWidth,
                                       int newHeight, int dx = 0, int dy = 0);

// Rectangle of the non-zero pixels (only where the mask is set, when one is given), or none.
std::optional<Rect> contentBounds(std::span<const std::uint8_t> buffer, int width, int height,
                                  std::optional<MaskView> mask = std::nullopt);

// Rectangle of the cells that hold a value (any cell testing true: an optional, a pointer),
// shifted by the offset, or none. Rows and cells beyond width × height are not read.
template <class Rows>
std::optional<Rect> gridBounds(const Rows& rows, int width, int height, int offsetX = 0,
                               int offsetY = 0) {
  BoundsAccumulator acc;
  const int rowCount = std::min<int>(height, static_cast<int>(std::size(rows)));
  for (int y = 0; y < rowCount; ++y) {
    const auto& row = rows[static_cast<std::size_t>(y)];
    const int cols = std::min<int>(width, static_cast<int>(std::size(row)));
    for (int x = 0; x < cols; ++x) {
      if (static_cast<bool>(row[static_cast<std::size_t>(x)])) acc.add(x, y);
    }
  }
  auto r = acc.rect();
  if (r) {
    r->x += offsetX;
    r->y += offsetY;
  }
  return r;
}

}  // namespace zek
