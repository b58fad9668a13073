// The 8× image folded into distinct 8 × 8 blocks, found again through an open-addressed
// table of block ids keyed by the block's bytes.
#include <algorithm>
#include <cstring>

#include "core/warp/supersample.hpp"

namespace zek {
namespace {

constexpr std::uint32_t kFree = 0xffffffffu;

std::uint64_t blockHash(const std::uint8_t* block) {
  std::uint64_t hash = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < 8; ++i) {
    std::uint64_t word;
    std::memcpy(&word, block + 8 * i, 8);
    hash = (hash ^ word) * 0xff51afd7ed558ccdull;
    hash ^= hash >> 29;
  }
  return hash;
}

// The stored blocks past the uniform ones, each found by its bytes.
class BlockTable {
 public:
  explicit BlockTable(Bytes& blocks) : blocks_(blocks), slots_(1024, kFree) {}

  std::uint32_t idOf(const std::uint8_t* block) {
    if ((stored_ + 1) * 2 > slots_.size()) grow();
    for (std::size_t s = slot(block);; s = (s + 1) & (slots_.size() - 1)) {
      const std::uint32_t id = slots_[s];
      if (id == kFree) {
        const auto fresh = static_cast<std::uint32_t>(blocks_.size() / 64);
        blocks_.insert(blocks_.end(), block, block + 64);
        slots_[s] = fresh;
        ++stored_;
        return fresh;
      }
      if (std::memcmp(&blocks_[std::size_t{id} * 64], block, 64) == 0) return id;
    }
  }

 private:
  std::size_t slot(const std::uint8_t* block) const {
    return static_cast<std::size_t>(blockHash(block)) & (slots_.size() - 1);
  }
  void grow() {
    std::vector<std::uint32_t> old(slots_.size() * 2, kFree);
    old.swap(slots_);
    for (const std::uint32_t id : old) {
      if (id == kFree) continue;
      std::size_t s = slot(&blocks_[std::size_t{id} * 64]);
      while (slots_[s] != kFree) s = (s + 1) & (slots_.size() - 1);
      slots_[s] = id;
    }
  }

  Bytes& blocks_;
  std::vector<std::uint32_t> slots_;
  std::size_t stored_ = 0;
};

}  // namespace

// The 8× image is made and folded a band of source rows at a time, so a large layer never
// holds its whole 8× image (64 bytes per pixel) at once. Each band is made with two more
// source rows above and below where there are any: Scale2x reads one neighbour on each of
// its three passes, and what the missing ones spoil stays within those rows, so the band's
// own rows match the whole image's.
constexpr int kBandRows = 32;
constexpr int kBandMargin = 2;

Result<BlockImage> blockImage8x(const Bytes& pixels, int w, int h) {
  BlockImage out;
  if (w <= 0 || h <= 0) return out;
  if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 64 > kMaxSupersampleBytes)
    return fail(supersample8x(pixels, w, h).error());  // refused before anything is made
  out.blocks.resize(256 * 64);
  for (int v = 0; v < 256; ++v) std::memset(&out.blocks[static_cast<std::size_t>(v) * 64], v, 64);
  const std::size_t cols = static_cast<std::size_t>(w), stride = cols * 8;
  out.ids.resize(cols * static_cast<std::size_t>(h));
  BlockTable table(out.blocks);
  std::uint8_t block[64];
  for (int y0 = 0; y0 < h; y0 += kBandRows) {
    const int y1 = std::min(h, y0 + kBandRows);
    const int top = std::max(0, y0 - kBandMargin), bottom = std::min(h, y1 + kBandMargin);
    const Bytes band(pixels.begin() + static_cast<std::ptrdiff_t>(top * cols),
                     pixels.begin() + static_cast<std::ptrdiff_t>(bottom * cols));
    const Bytes img = supersample8x(band, w, bottom - top).value();
    for (int j = y0; j < y1; ++j) {
      const std::size_t first = static_cast<std::size_t>(j - top) * 8;
      for (std::size_t i = 0; i < cols; ++i) {
        for (std::size_t r = 0; r < 8; ++r)
          std::memcpy(block + r * 8, &img[(first + r) * stride + i * 8], 8);
        bool uniform = true;
        for (int k = 1; k < 64 && uniform; ++k) uniform = block[k] == block[0];
        out.ids[static_cast<std::size_t>(j) * cols + i] = uniform ? block[0] : table.idOf(block);
      }
    }
  }
  return out;
}

}  // namespace zek
