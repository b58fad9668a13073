// The 8× image folded into distinct 8 × 8 blocks, found again through an open-addressed
// table of block ids keyed by the block's bytes.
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

Result<BlockImage> blockImage8x(const Bytes& pixels, int w, int h) {
  auto image = supersample8x(pixels, w, h);
  if (!image) return fail(image.error());
  BlockImage out;
  if (w <= 0 || h <= 0) return out;
  out.blocks.resize(256 * 64);
  for (int v = 0; v < 256; ++v) std::memset(&out.blocks[static_cast<std::size_t>(v) * 64], v, 64);
  const std::size_t cols = static_cast<std::size_t>(w), rows = static_cast<std::size_t>(h);
  const std::size_t stride = cols * 8;
  const Bytes& img = image.value();
  out.ids.resize(cols * rows);
  BlockTable table(out.blocks);
  std::uint8_t block[64];
  for (std::size_t j = 0; j < rows; ++j) {
    for (std::size_t i = 0; i < cols; ++i) {
      bool uniform = true;
      for (std::size_t r = 0; r < 8; ++r) {
        const std::uint8_t* row = &img[(j * 8 + r) * stride + i * 8];
        std::memcpy(block + r * 8, row, 8);
      }
      for (int k = 1; k < 64 && uniform; ++k) uniform = block[k] == block[0];
      out.ids[j * cols + i] = uniform ? block[0] : table.idOf(block);
    }
  }
  return out;
}

}  // namespace zek
