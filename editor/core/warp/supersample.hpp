#pragma once
// The 8× image the warps sample: Scale2x three times, so a turned or bent shape follows the
// smoothed outline of the source at one eighth of a pixel and never shows a new colour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/result.hpp"

namespace zek {

// The most bytes an 8× image may take (64 bytes per source pixel).
inline constexpr std::size_t kMaxSupersampleBytes = std::size_t{256} << 20;

// 2w × 2h: each pixel splits into four, corners taking a matching neighbour's colour.
Bytes scale2x(const Bytes& pixels, int w, int h);

// 8w × 8h, refused when it would exceed kMaxSupersampleBytes.
Result<Bytes> supersample8x(const Bytes& pixels, int w, int h);

// The 8× image as one 8 × 8 block per source pixel: `ids` names the block of each source
// pixel (row-major), `blocks` holds 64 bytes per block, rows of 8. Blocks 0 … 255 are the
// uniform ones (block v is all v); every other block that occurs is stored once. A warp
// then reads the ids near its source point and a few blocks that stay in cache, where the
// plain 8× image spreads one source row over 64 rows of 8w bytes.
struct BlockImage {
  std::vector<std::uint32_t> ids;
  Bytes blocks;

  // The 8× value at cell (x, y), 0 ≤ x < 8w, 0 ≤ y < 8h, of a source w pixels wide.
  std::uint8_t cell(std::size_t x, std::size_t y, std::size_t w) const {
    return blocks[std::size_t{ids[(y >> 3) * w + (x >> 3)]} * 64 + ((y & 7) << 3) + (x & 7)];
  }
};

// The blocks of supersample8x(pixels, w, h), refused as it is.
Result<BlockImage> blockImage8x(const Bytes& pixels, int w, int h);

// The 8× image of one warp, built at its first sample (exact shifts and quarter turns never
// need it). A refused build reads 0 everywhere and is reported by error().
class Supersampler {
 public:
  Supersampler(const Bytes& pixels, int w, int h) : src_(pixels), w_(w), h_(h) {}

  // The value at source point (u, v) in document pixels; 0 off the source.
  std::uint8_t at(double u, double v) {
    if (!built_) build();
    const double x = std::floor(8 * u), y = std::floor(8 * v);
    if (!(x >= 0 && y >= 0 && x < 8.0 * w_ && y < 8.0 * h_) || image_.ids.empty()) return 0;
    return image_.cell(static_cast<std::size_t>(x), static_cast<std::size_t>(y),
                       static_cast<std::size_t>(w_));
  }

  // The built image (empty ids after a refused build).
  const BlockImage& blocks() {
    if (!built_) build();
    return image_;
  }
  int width() const { return w_; }
  int height() const { return h_; }

  const std::optional<std::string>& error() const { return error_; }

 private:
  void build();

  const Bytes& src_;
  int w_, h_;
  bool built_ = false;
  BlockImage image_;
  std::optional<std::string> error_;
};

}  // namespace zek
