#include "core/util/rect.hpp"

namespace zek {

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
