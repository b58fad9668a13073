/*
 * Finds the rectangle around the non-zero cells of a mask or buffer, and moves a mask onto a
 * canvas of another size. Input shorter than its canvas is read only as far as it goes.
 * contentBounds scans by rows when it has a complete buffer and no mask; otherwise it feeds each
 * allowed cell to a BoundsAccumulator.
 */
#include "core/selection/bounds.hpp"

#include "core/util/bytes.hpp"

namespace zek {

Rect maskBounds(MaskView mask, int width, int height) {
  BoundsAccumulator acc;
  const std::size_t n = std::min(mask.size(), cellCount(width, height));
  for (std::size_t i = 0; i < n; ++i) {
    if (mask[i] != 0) acc.add(static_cast<int>(i % width), static_cast<int>(i / width));
  }
  // An empty mask gives a default Rect here, where contentBounds gives nullopt.
  return acc.rect().value_or(Rect{});
}

std::optional<SelectionMask> shiftMask(MaskView mask, int oldWidth, int oldHeight, int newWidth,
                                       int newHeight, int dx, int dy) {
  const std::size_t n = std::min(mask.size(), cellCount(oldWidth, oldHeight));
  SelectionMask out(cellCount(newWidth, newHeight), 0);
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (mask[i] == 0) continue;
    const std::int64_t x = static_cast<std::int64_t>(i % oldWidth) + dx;
    const std::int64_t y = static_cast<std::int64_t>(i / oldWidth) + dy;
    if (x < 0 || y < 0 || x >= newWidth || y >= newHeight) continue;
    // Any non-zero value is written as 1, so other values do not survive the move.
    out[static_cast<std::size_t>(y * newWidth + x)] = 1;
    any = true;
  }
  // An empty mask and one moved wholly off the canvas both end here, so a returned mask has at
  // least one cell set.
  if (!any) return std::nullopt;
  return out;
}

namespace {

// Unmasked, over whole rows: the first and last rows holding a pixel, then per row only the
// columns still outside the rectangle found so far.
std::optional<Rect> rowBounds(const std::uint8_t* px, int width, int height) {
  const auto w = static_cast<std::size_t>(width);
  auto rowEmpty = [&](int y) { return isAllZero({px + y * w, w}); };
  int top = 0, bottom = height - 1;
  while (top < height && rowEmpty(top)) ++top;
  // Beyond this point some row holds a pixel, so the upward scan needs no bounds check: it stops
  // at top at the latest.
  if (top == height) return std::nullopt;
  while (rowEmpty(bottom)) --bottom;
  int left = width, right = -1;
  // With width 10, left 3 and right 7, the next row is read only at columns 0..2 and 9..8; once
  // the rectangle spans the full width, further rows cost nothing.
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* row = px + y * w;
    for (int x = 0; x < left; ++x)
      if (row[x]) left = x;
    for (int x = width - 1; x > right; --x)
      if (row[x]) right = x;
  }
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

std::optional<Rect> contentBounds(std::span<const std::uint8_t> buffer, int width, int height,
                                  std::optional<MaskView> mask) {
  const std::size_t n = std::min(buffer.size(), cellCount(width, height));
  // rowBounds reads whole rows without a length check, so it needs all width × height bytes.
  if (!mask && n > 0 && n == cellCount(width, height))
    return rowBounds(buffer.data(), width, height);
  BoundsAccumulator acc;
  for (std::size_t i = 0; i < n; ++i) {
    if (buffer[i] != 0 && maskAllows(mask, i)) {
      acc.add(static_cast<int>(i % width), static_cast<int>(i / width));
    }
  }
  return acc.rect();
}

}  // namespace zek
