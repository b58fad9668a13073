#pragma once
// Pixel rectangles and points shared by selections, bounds and the document view.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace zek {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The smallest rectangle holding both; none only when both are none.
std::optional<Rect> unionRect(const std::optional<Rect>& a, const std::optional<Rect>& b);

// The rectangle of the pixels in which two width × height buffers differ; none when they are
// equal or of other lengths.
std::optional<Rect> differingRect(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                  int width, int height);

// True when both are none, or both are rectangles with equal fields.
inline bool rectEqual(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a == b;
}

// Grows a running bounding box by one pixel; finish with boundsRect.
struct BoundsAccumulator {
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  bool any = false;
  void add(int x, int y) {
    if (!any) {
      minX = maxX = x;
      minY = maxY = y;
      any = true;
      return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  std::optional<Rect> rect() const {
    if (!any) return std::nullopt;
    return Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
  }
};

}  // namespace zek
