/*
 * Thins a stroke by running one point behind the input. The first point passes at once; each later
 * one waits in `pending` until its successor shows whether it is a corner. A stroke must end with
 * pixelPerfectFlush, or its last held point is never drawn.
 */
#include "core/view/pixel_perfect.hpp"

#include <cstdlib>

namespace zek {
namespace {

bool sharesLine(PixelPoint a, PixelPoint b) {
  return a.x == b.x || a.y == b.y;
}

bool isCorner(PixelPoint prev, PixelPoint corner, PixelPoint next) {
  return sharesLine(prev, corner) && sharesLine(corner, next) && std::abs(next.x - prev.x) == 1 &&
         std::abs(next.y - prev.y) == 1;
}

}  // namespace

PixelPerfectState newPixelPerfect() {
  return {};
}

std::optional<PixelPoint> pixelPerfectFeed(PixelPerfectState& state, int x, int y) {
  PixelPoint p{x, y};
  if (state.pending) {
    PixelPoint pending = *state.pending;
    if (p == pending) return std::nullopt;
    // With prev (0,0), pending (1,0) and p (1,1), the pending point is dropped. prev stays, since
    // it must remain the last point passed on.
    if (state.prev && isCorner(*state.prev, pending, p)) {
      state.pending = p;
      return std::nullopt;
    }
    state.prev = pending;
    state.pending = p;
    return pending;
  }
  if (!state.prev) {
    state.prev = p;
    return p;
  }
  if (*state.prev != p) state.pending = p;
  return std::nullopt;
}

std::optional<PixelPoint> pixelPerfectFlush(PixelPerfectState& state) {
  if (!state.pending) return std::nullopt;
  PixelPoint held = *state.pending;
  state.prev = held;
  state.pending.reset();
  return held;
}

}  // namespace zek
