#include "core/view/pixel_perfect.hpp"

#include <cstdlib>

namespace zek {
namespace {

bool sharesLine(IntPoint a, IntPoint b) {
  return a.x == b.x || a.y == b.y;
}

bool isCorner(IntPoint prev, IntPoint corner, IntPoint next) {
  return sharesLine(prev, corner) && sharesLine(corner, next) && std::abs(next.x - prev.x) == 1 &&
         std::abs(next.y - prev.y) == 1;
}

}  // namespace

PixelPerfectState newPixelPerfect() {
  return {};
}

std::optional<IntPoint> pixelPerfectFeed(PixelPerfectState& state, int x, int y) {
  IntPoint p{x, y};
  if (state.pending) {
    IntPoint pending = *state.pending;
    if (p == pending) return std::nullopt;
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

std::optional<IntPoint> pixelPerfectFlush(PixelPerfectState& state) {
  if (!state.pending) return std::nullopt;
  IntPoint held = *state.pending;
  state.prev = held;
  state.pending.reset();
  return held;
}

}  // namespace zek
