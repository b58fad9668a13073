#pragma once
// Rewriting pixel bytes through a palette index table (removalRemap, moveRemap): entry i of
// the table is the new index of old index i; values the table does not reach keep theirs.
// The table is held as the few runs of old values that move by the same amount, so that a
// cel is rewritten in one pass the compiler can vectorise; a table of many runs falls back to
// a lookup per byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zek {

class IndexRemap {
 public:
  explicit IndexRemap(const std::vector<int>& table);

  std::uint8_t operator()(std::uint8_t value) const { return lut_[value]; }

  // Rewrites the bytes in place.
  void apply(std::span<std::uint8_t> bytes) const;
  // The same, appending the positions that held `watch` before the rewrite.
  void apply(std::span<std::uint8_t> bytes, std::uint8_t watch,
             std::vector<std::uint32_t>& found) const;

  // Bytes the rewrite would change.
  std::size_t changedCount(std::span<const std::uint8_t> bytes) const;
  // Whether it would change any; stops at the first chunk that has one.
  bool changesAny(std::span<const std::uint8_t> bytes) const;

 private:
  struct Run {
    std::uint8_t low, width;  // old values low .. low + width
    std::uint8_t delta;       // added modulo 256
  };
  void applyChunk(std::uint8_t* bytes, std::size_t n) const;
  std::size_t changedInChunk(const std::uint8_t* bytes, std::size_t n) const;

  std::array<std::uint8_t, 256> lut_{};
  std::vector<Run> runs_;
  bool byLookup_ = false;
};

// The table that takes the table's new indices back to the old ones; an index that several
// old indices share goes back to the one that is not `merged` (the removed colour of a merge).
std::vector<int> inverseRemap(const std::vector<int>& table, int merged = -1);

// Number of bytes holding each value.
std::array<std::size_t, 256> indexHistogram(std::span<const std::uint8_t> bytes);

}  // namespace zek
