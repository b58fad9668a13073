// The RGBA tools importers share, and the two questions the image-import dialog asks.

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

#include "core/raster/scale_nearest.hpp"
#include "formats/import/import_result.hpp"
#include "formats/import/picture_rows.hpp"

namespace zek {

namespace {

// floor(num / den + 1/2) for positive den: the nearest integer, halves up.
std::uint32_t roundRatio(std::uint64_t num, std::uint64_t den) {
  // Doubling both terms keeps the half exact in integers: 5/2 becomes (10 + 2) / 4 = 3.
  return static_cast<std::uint32_t>((2 * num + den) / (2 * den));
}

// memcpy reads the four bytes at any alignment. The value depends on the machine's byte order, so
// it serves only to tell whether two pixels are equal.
std::uint32_t word(const std::uint8_t* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

}  // namespace

Bytes resampleNearest(const Bytes& rgba, int width, int height, int targetWidth, int targetHeight) {
  return scaleNearest(RgbaImage{width, height, rgba}, targetWidth, targetHeight).rgba;
}

namespace {

// `count` source pixels over as many destination pixels.
void overRun(std::uint8_t* d, const std::uint8_t* s, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, d += 4, s += 4) {
    // A clear source pixel leaves the destination as it was and an opaque one replaces it, so only
    // alphas 1 to 254 reach the divisions below.
    const std::uint64_t sa = s[3];
    if (sa == 0) continue;
    if (sa == 255) {
      std::memcpy(d, s, 4);
      continue;
    }
    const std::uint64_t da = d[3];
    // a = round(sa + da·(255 − sa)/255); each channel round((s·sa + d·da·(255 − sa)/255) / a),
    // both in exact integers.
    const std::uint32_t a = roundRatio(sa * 255 + da * (255 - sa), 255);
    if (a == 0) continue;
    // White at alpha 128 over opaque black has a = 255, and each channel becomes 255·128·255 /
    // (255·255) = 128.
    for (int c = 0; c < 3; ++c)
      d[c] = static_cast<std::uint8_t>(
          roundRatio(s[c] * sa * 255 + d[c] * da * (255 - sa), 255 * std::uint64_t{a}));
    d[3] = static_cast<std::uint8_t>(a);
  }
}

}  // namespace

// Pairs pixels by index from the start of both buffers, whatever their widths; pixels past the end
// of the shorter buffer are left alone.
void compositeOver(Bytes& destination, const Bytes& source) {
  overRun(destination.data(), source.data(), std::min(destination.size(), source.size()) / 4);
}

void compositeOverAt(Bytes& destination, int width, int height, const ImportPicture& source) {
  if (destination.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return;
  import::forEachCanvasRow(source, width, height, 4, [&](const std::uint8_t* s, std::size_t count, std::size_t at) {
    // `at` counts pixels while overRun takes bytes, hence the factor 4. The row is already clipped
    // to the canvas, so the run stays inside the size checked above.
    overRun(destination.data() + 4 * at, s, count);
});
}  // namespace zek

int detectUpscaleFactor(const Bytes& rgba, int width, int height) {
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return 1;
  const auto stride = static_cast<std::size_t>(width) * 4;
  // Largest first, because a picture of uniform 8 × 8 blocks also passes for 4 and 2. Both sides
  // must divide evenly into at least 8 blocks: 64 pixels rule out 10 but allow 8.
  for (int f : {10, 8, 4, 2}) {
    if (width % f != 0 || height % f != 0 || width / f < 8 || height / f < 8) continue;
    bool uniform = true;
    for (int y = 0; y < height && uniform; ++y) {
      const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * stride;
      // The row holding the block's top-left pixel, which stands for the whole block: at f = 4,
      // row 6 is compared with row 6 − 2 = 4.
      const std::uint8_t* blockRow = rgba.data() + static_cast<std::size_t>(y - y % f) * stride;
      for (int x = 0; x < width; ++x) {
        if (word(row + 4 * static_cast<std::size_t>(x)) !=
            word(blockRow + 4 * static_cast<std::size_t>(x - x % f))) {
          uniform = false;
          break;
        }
      }
    }
    if (uniform) return f;
  }
  return 1;
}

std::string suggestImportIntent(const Bytes& rgba, int width, int height) {
  // Asked before the size test, so enlarged pixel art stays "edit" even when it is over 512 pixels
  // wide.
  if (detectUpscaleFactor(rgba, width, height) > 1) return "edit";
  if (std::max(width, height) > 512) return "reference";
  std::unordered_set<std::uint32_t> colors;
  const std::size_t n =
      std::min(rgba.size() / 4, static_cast<std::size_t>(std::max(0, width)) *
                                    static_cast<std::size_t>(std::max(0, height)));
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = rgba.data() + 4 * i;
    // Clear pixels count as one colour, whatever their hidden RGB bytes hold.
    colors.insert(p[3] == 0 ? 0u : word(p));
    // The 65th distinct colour settles the answer, which also keeps the set small on photographs.
    if (colors.size() > 64) return "reference";
  }
  return "edit";
}

}  // namespace zek
