/*
 * Moves or mirrors the non-zero pixels of a copy of an index buffer. Both operations first lift
 * each chosen pixel, clearing its source and queueing its target and value, and write the queue
 * only after the scan. Writing during the scan would let a moved pixel be lifted again or be
 * cleared as a later source.
 */
#include "core/selection/move_pixels.hpp"

#include <algorithm>

#include "core/selection/bounds.hpp"

namespace zek {

namespace {

struct Moved {
  std::int64_t target;
  std::uint8_t value;
};

void writeMoved(std::vector<std::uint8_t>& out, const std::vector<Moved>& moved) {
  for (const auto& m : moved) out[static_cast<std::size_t>(m.target)] = m.value;
}

}  // namespace

std::vector<std::uint8_t> translateIndices(std::span<const std::uint8_t> buffer, int width,
                                           int height, int dx, int dy, std::optional<MaskView> mask,
                                           std::optional<TileMode> mode) {
  std::vector<std::uint8_t> out(buffer.begin(), buffer.end());
  if (width <= 0 || height <= 0) return out;
  // A whole number of turns on a wrapping axis, or a move past the edge on a bounded one,
  // lands where a shorter move does: reduce, so that x + dx cannot overflow.
  dx = wrapsX(mode) ? dx % width : std::clamp(dx, -width, width);
  // With height 8, a wrapping dy of 19 becomes 3; a bounded one becomes 8, which still carries
  // each row off the canvas.
  dy = wrapsY(mode) ? dy % height : std::clamp(dy, -height, height);
  if (dx == 0 && dy == 0) return out;
  const std::size_t n = std::min(out.size(), cellCount(width, height));
  std::vector<Moved> moved;
  for (std::size_t i = 0; i < n; ++i) {
    if (out[i] == 0 || !maskAllows(mask, i)) continue;
    const int x = static_cast<int>(i % width);
    const int y = static_cast<int>(i / width);
    const auto target = wrapIndex(x + dx, y + dy, width, height, mode);
    // A pixel with a negative target is dropped, but its source is still cleared.
    if (target >= 0) moved.push_back({target, out[i]});
    out[i] = 0;
  }
  writeMoved(out, moved);
  return out;
}

std::vector<std::uint8_t> flipIndices(std::span<const std::uint8_t> buffer, int width, int height,
                                      FlipAxis axis, std::optional<MaskView> mask) {
  std::vector<std::uint8_t> out(buffer.begin(), buffer.end());
  // The box may reach any canvas cell, so a buffer shorter than the canvas comes back unchanged.
  if (cellCount(width, height) > out.size()) return out;
  Rect box{0, 0, width, height};
  if (mask) {
    box = maskBounds(*mask, width, height);
    if (box.w == 0) return out;
  }
  const int left = box.x, right = box.x + box.w - 1;
  const int top = box.y, bottom = box.y + box.h - 1;
  std::vector<Moved> moved;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      if (out[i] == 0 || !maskAllows(mask, i)) continue;
      // Mirrors about the centre of the box: with left 2 and right 5, x = 3 goes to 4. The target
      // stays in the box but may lie outside the mask.
      const int tx = axis == FlipAxis::X ? left + right - x : x;
      const int ty = axis == FlipAxis::X ? y : top + bottom - y;
      moved.push_back({static_cast<std::int64_t>(ty) * width + tx, out[i]});
      out[i] = 0;
    }
  }
  writeMoved(out, moved);
  return out;
}

}  // namespace zek
