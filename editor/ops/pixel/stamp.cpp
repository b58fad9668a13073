/*
 * Writes palette indices into a row-major buffer, where cell (x, y) sits at y * width + x, from a
 * list of points, from a cover map or by flooding a region. The two stamping functions repeat each
 * cell at its mirror images when a symmetry is given. The flood takes no symmetry itself;
 * symmetrySeeds gives the mirrored origins to flood from.
 */
#include "ops/pixel/stamp.hpp"

#include "core/selection/flood_area.hpp"
#include "core/selection/mask_rle.hpp"
#include "core/util/wrap.hpp"

namespace zek {

void stampPoints(Bytes& buffer, int width, int height, const PixelPoints& points, int colorIndex,
                 const CompiledSymmetry* symmetry, const Ink* ink, std::optional<TileMode> wrap,
                 const std::vector<int>* ownIndex) {
  // A negative value means skip, so the cell keeps its index. The ink is asked at the cell being
  // written, so a mirror image gets the ink of its own place and not that of its source point.
  auto write = [&](int x, int y, int fallback) {
    const int value = ink ? ink->at(x, y) : fallback;
    if (value >= 0)
      buffer[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(value);
  };
  SymmetryImageBuffer images;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The folded position is one cell number, split again below: on a canvas 10 wide, cell 23 is x
    // = 3, y = 2.
    const std::int64_t at = wrapIndex(points[i].x, points[i].y, width, height, wrap);
    if (at < 0) continue;
    const int x = static_cast<int>(at % width), y = static_cast<int>(at / width);
    const int fallback = ownIndex ? (*ownIndex)[i] : colorIndex;
    if (!symmetry) {
      write(x, y, fallback);
      continue;
    }
    // Images come back as flat x, y pairs, so image k is at 2k and 2k + 1.
    const int count = symmetryImages(*symmetry, x, y, width, height, images, wrap);
    for (int k = 0; k < count; ++k) write(images[2 * k], images[2 * k + 1], fallback);
  }
}

void stampCover(Bytes& buffer, int width, int height, const std::vector<std::uint8_t>& cover,
                int colorIndex, const CompiledSymmetry* symmetry, std::optional<TileMode> wrap) {
  const auto value = static_cast<std::uint8_t>(colorIndex);
  SymmetryImageBuffer images;
  // Sources are read from cover and writes go to buffer, so a mirrored cell does not become a
  // source in turn.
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

Bytes floodFill(Bytes output, const Bytes& sample, int width, int height, int x, int y,
                int colorIndex, const std::optional<SelectionMask>& mask, const Ink* ink,
                std::optional<TileMode> wrap) {
  // The seed is tested without the wrap: an origin off the canvas fills nothing, and the wrap
  // matters only to how the flood spreads.
  const std::int64_t seed = wrapIndex(x, y, width, height, std::nullopt);
  if (seed < 0) return output;
  const std::size_t n = cellCount(width, height);
  // The loops below read by cell number with no bounds test, so a buffer or mask shorter than the
  // canvas ends the fill with the output unchanged.
  if (sample.size() < n || output.size() < n || (mask && mask->size() < n)) return output;
  const std::uint8_t target = sample[static_cast<std::size_t>(seed)];
  const std::uint8_t* in = sample.data();
  const std::uint8_t* allowed = mask ? mask->data() : nullptr;
  std::size_t count = 0;
  // The area is found before anything is written, so the sample may be the output.
  const std::vector<std::uint8_t> area = floodArea(
      width, height, x, y, wrap,
      [&](std::size_t i) { return in[i] == target && (!allowed || allowed[i]); }, count);
  if (count == 0) return output;
  const auto w = static_cast<std::size_t>(width);
  for (int py = 0; py < height; ++py) {
    const std::uint8_t* row = area.data() + static_cast<std::size_t>(py) * w;
    std::uint8_t* dst = output.data() + static_cast<std::size_t>(py) * w;
    for (int px = 0; px < width; ++px) {
      if (!row[px]) continue;
      const int value = ink ? ink->at(px, py) : colorIndex;
      if (value >= 0) dst[px] = static_cast<std::uint8_t>(value);
    }
  }
  return output;
}

}  // namespace zek
