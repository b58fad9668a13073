#include "core/selection/bounds.hpp"

namespace zek {

Rect maskBounds(MaskView mask, int width, int height) {
  BoundsAccumulator acc;
  const std::size_t n = std::min(mask.size(), cellCount(width, height));
  for (std::size_t i = 0; i < n; ++i) {
    if (mask[i] != 0) acc.add(static_cast<int>(i % width), static_cast<int>(i / width));
  }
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
    out[static_cast<std::size_t>(y * newWidth + x)] = 1;
    any = true;
  }
  if (!any) return std::nullopt;
  return out;
}

std::optional<Rect> contentBounds(std::span<const std::uint8_t> buffer, int width, int height,
                                  std::optional<MaskView> mask) {
  BoundsAccumulator acc;
  const std::size_t n = std::min(buffer.size(), cellCount(width, height));
  for (std::size_t i = 0; i < n; ++i) {
    if (buffer[i] != 0 && maskAllows(mask, i)) {
      acc.add(static_cast<int>(i % width), static_cast<int>(i / width));
    }
  }
  return acc.rect();
}

}  // namespace zek
