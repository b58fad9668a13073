#include "core/util/rect.hpp"

#include <cstring>

namespace zek {

std::optional<Rect> differingRect(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                  int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const auto w = static_cast<std::size_t>(width);
  const std::size_t n = w * static_cast<std::size_t>(height);
  if (a.size() != n || b.size() != n) return std::nullopt;
  auto rowDiffers = [&](int y) { return std::memcmp(&a[y * w], &b[y * w], w) != 0; };
  int top = 0, bottom = height - 1;
  while (top < height && !rowDiffers(top)) ++top;
  if (top == height) return std::nullopt;
  while (!rowDiffers(bottom)) --bottom;
  int left = width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::size_t row = y * w;
    for (int x = 0; x < left; ++x)
      if (a[row + x] != b[row + x]) left = x;
    for (int x = width - 1; x > right; --x)
      if (a[row + x] != b[row + x]) right = x;
  }
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

std::optional<Rect> unionRect(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (!a) return b;
  if (!b) return a;
  const int x0 = std::min(a->x, b->x);
  const int y0 = std::min(a->y, b->y);
  const int x1 = std::max(a->x + a->w, b->x + b->w);
  const int y1 = std::max(a->y + a->h, b->y + b->h);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace zek
