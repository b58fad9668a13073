#include "ops/pixel/stamp.hpp"

#include "core/util/wrap.hpp"

namespace zek {

void stampPoints(Bytes& buffer, int width, int height, const PixelPoints& points, int colorIndex,
                 const CompiledSymmetry* symmetry, const Ink* ink, std::optional<TileMode> wrap,
                 const std::vector<int>* ownIndex) {
  auto write = [&](int x, int y, int fallback) {
    const int value = ink ? ink->at(x, y) : fallback;
    if (value >= 0) buffer[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(value);
  };
  SymmetryImageBuffer images;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::int64_t at = wrapIndex(points[i].x, points[i].y, width, height, wrap);
    if (at < 0) continue;
    const int x = static_cast<int>(at % width), y = static_cast<int>(at / width);
    const int fallback = ownIndex ? (*ownIndex)[i] : colorIndex;
    if (!symmetry) {
      write(x, y, fallback);
      continue;
    }
    const int count = symmetryImages(*symmetry, x, y, width, height, images, wrap);
    for (int k = 0; k < count; ++k) write(images[2 * k], images[2 * k + 1], fallback);
  }
}

void stampCover(Bytes& buffer, int width, int height, const std::vector<std::uint8_t>& cover,
                int colorIndex, const CompiledSymmetry* symmetry, std::optional<TileMode> wrap) {
  const auto value = static_cast<std::uint8_t>(colorIndex);
  SymmetryImageBuffer images;
  for (std::size_t i = 0; i < cover.size(); ++i) {
    if (!cover[i]) continue;
    if (!symmetry) {
      buffer[i] = value;
      continue;
    }
    const int x = static_cast<int>(i % static_cast<std::size_t>(width));
    const int y = static_cast<int>(i / static_cast<std::size_t>(width));
    const int count = symmetryImages(*symmetry, x, y, width, height, images, wrap);
    for (int k = 0; k < count; ++k)
      buffer[static_cast<std::size_t>(images[2 * k + 1]) * width + images[2 * k]] = value;
  }
}

PixelPoints symmetrySeeds(const CompiledSymmetry& symmetry, int x, int y, int width, int height,
                        std::optional<TileMode> wrap) {
  SymmetryImageBuffer images;
  const int count = symmetryImages(symmetry, x, y, width, height, images, wrap);
  PixelPoints seeds;
  for (int k = 0; k < count; ++k) seeds.push_back({images[2 * k], images[2 * k + 1]});
  return seeds;
}

Bytes floodFill(const Bytes& output, const Bytes& sample, int width, int height, int x, int y,
                int colorIndex, const std::optional<SelectionMask>& mask, const Ink* ink,
                std::optional<TileMode> wrap) {
  Bytes out = output;
  const std::int64_t seed = wrapIndex(x, y, width, height, std::nullopt);
  if (seed < 0) return out;
  auto inMask = [&](std::size_t i) { return !mask || (*mask)[i] != 0; };
  if (!inMask(static_cast<std::size_t>(seed))) return out;
  const std::uint8_t target = sample[static_cast<std::size_t>(seed)];
  std::vector<std::uint8_t> visited(sample.size(), 0);
  std::vector<std::uint32_t> stack{static_cast<std::uint32_t>(seed)};
  visited[static_cast<std::size_t>(seed)] = 1;
  constexpr int dx[4] = {1, -1, 0, 0};
  constexpr int dy[4] = {0, 0, 1, -1};
  while (!stack.empty()) {
    const std::uint32_t at = stack.back();
    stack.pop_back();
    const int px = static_cast<int>(at % width), py = static_cast<int>(at / width);
    const int value = ink ? ink->at(px, py) : colorIndex;
    if (value >= 0) out[at] = static_cast<std::uint8_t>(value);
    for (int k = 0; k < 4; ++k) {
      const std::int64_t next = wrapIndex(px + dx[k], py + dy[k], width, height, wrap);
      if (next < 0) continue;
      const auto n = static_cast<std::size_t>(next);
      if (visited[n] || sample[n] != target || !inMask(n)) continue;
      visited[n] = 1;
      stack.push_back(static_cast<std::uint32_t>(n));
    }
  }
  return out;
}

}  // namespace zek
