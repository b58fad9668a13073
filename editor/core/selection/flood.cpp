#include <vector>

#include "core/selection/mask_rle.hpp"
#include "core/selection/pickers.hpp"

namespace zek {

// Depth-first with an explicit stack (an imported 4096 × 4096 cel must not exhaust the call
// stack). Neighbours are pushed right, left, below, above; a neighbour already visited or
// outside the set is not pushed, which visits pixels in the same order as testing it on pop.
Selection floodSelectIndices(std::span<const std::uint8_t> buffer, int width, int height, int x,
                             int y, const IndexSet& indices, std::optional<TileMode> mode) {
  Selection out;
  const std::size_t n = cellCount(width, height);
  if (x < 0 || y < 0 || x >= width || y >= height || buffer.size() < n) return out;
  const auto inSet = [&](std::int64_t i) {
    return indices.test(buffer[static_cast<std::size_t>(i)]);
  };
  const std::int64_t seed = static_cast<std::int64_t>(y) * width + x;
  if (!inSet(seed)) return out;

  std::vector<std::uint8_t> visited(n, 0);
  std::vector<std::int64_t> stack{seed};
  while (!stack.empty()) {
    const std::int64_t i = stack.back();
    stack.pop_back();
    if (visited[static_cast<std::size_t>(i)]) continue;
    visited[static_cast<std::size_t>(i)] = 1;
    const int px = static_cast<int>(i % width);
    const int py = static_cast<int>(i / width);
    out.appendDistinct(Selection::pack(px, py));
    const std::int64_t next[4] = {
        wrapIndex(px + 1, py, width, height, mode), wrapIndex(px - 1, py, width, height, mode),
        wrapIndex(px, py + 1, width, height, mode), wrapIndex(px, py - 1, width, height, mode)};
    for (auto j : next) {
      if (j >= 0 && !visited[static_cast<std::size_t>(j)] && inSet(j)) stack.push_back(j);
    }
  }
  return out;
}

Selection floodSelect(std::span<const std::uint8_t> buffer, int width, int height, int x, int y,
                      std::optional<TileMode> mode) {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const std::size_t i = static_cast<std::size_t>(y) * width + x;
  if (i >= buffer.size()) return {};
  IndexSet set;
  set.set(buffer[i]);
  return floodSelectIndices(buffer, width, height, x, y, set, mode);
}

}  // namespace zek
