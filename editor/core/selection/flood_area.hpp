#pragma once
// The 4-connected area around a seed, found by a scanline fill: each seed grows into the
// longest run of its row inside the area, the rows above and below are scanned along that run
// for the runs that touch it, and each of those gets one seed. On a wrapping axis the pixel on
// the opposite edge is a neighbour of an edge pixel. Every pixel is read a few times at most,
// and the seeds held are runs, not pixels.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/util/wrap.hpp"

namespace zek {

// A canvas-size map of the area: 1 for each of its pixels. `inside(i)` tells whether the pixel
// of row-major index i may belong to it; the seed must be on the canvas and inside. `count` is
// set to the number of pixels of the area.
template <class Inside>
std::vector<std::uint8_t> floodArea(int width, int height, int x, int y,
                                    std::optional<TileMode> mode, Inside inside,
                                    std::size_t& count) {
  struct Seed {
    int x, y;
  };
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::uint8_t> filled(w * static_cast<std::size_t>(height), 0);
  std::vector<Seed> stack;
  count = 0;
  const bool wrapX = wrapsX(mode), wrapY = wrapsY(mode);
  auto open = [&](std::size_t i) { return !filled[i] && inside(i); };
  auto rowOf = [&](int row) { return static_cast<std::size_t>(row) * w; };
  auto push = [&](int px, int py) {
    if (open(rowOf(py) + static_cast<std::size_t>(px))) stack.push_back({px, py});
  };
  // One seed for each run of open pixels of row `row` between left and right.
  auto scan = [&](int row, int left, int right) {
    if (row < 0 || row >= height) {
      if (!wrapY) return;
      row = row < 0 ? height - 1 : 0;
    }
    const std::size_t at = rowOf(row);
    for (int px = left; px <= right; ++px) {
      if (!open(at + px)) continue;
      stack.push_back({px, row});
      while (px < right && open(at + px + 1)) ++px;
    }
  };
  push(x, y);
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    const std::size_t at = rowOf(s.y);
    if (!open(at + s.x)) continue;  // filled since it was pushed
    int left = s.x, right = s.x;
    while (left > 0 && open(at + left - 1)) --left;
    while (right + 1 < width && open(at + right + 1)) ++right;
    std::fill(filled.begin() + static_cast<std::ptrdiff_t>(at + left),
              filled.begin() + static_cast<std::ptrdiff_t>(at + right + 1), 1);
    count += static_cast<std::size_t>(right - left + 1);
    if (wrapX && left == 0) push(width - 1, s.y);
    if (wrapX && right == width - 1) push(0, s.y);
    scan(s.y - 1, left, right);
    scan(s.y + 1, left, right);
  }
  return filled;
}

}  // namespace zek
