/*
 * The constructor expands the table into a full 256-entry lookup and then condenses it into runs
 * of neighbouring values that move by the same amount. Rewriting and counting walk the bytes in
 * chunks and use either the runs or the lookup, as chosen once at construction. Both forms
 * describe the same mapping, so the choice affects speed and not results. An empty run list means
 * that the table changes nothing, which lets the methods skip the work.
 */
#include "core/color/index_remap.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zek {
namespace {

// Past a few runs one lookup per byte is cheaper than a pass per run.
constexpr std::size_t kMaxRuns = 3;
// Also the size of the stack copy in applyChunk, so no caller may pass it a longer piece.
constexpr std::size_t kChunk = 1024;

// Appends base + i for every i < n where bytes[i] == value, eight bytes at a time: a word's
// matching bytes are found with exact zero-byte flags, so only matches cost a step each.
void appendPositionsOf(const std::uint8_t* bytes, std::size_t n, std::size_t base,
                       std::uint8_t value, std::vector<std::uint32_t>& found) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr bool kLittle = std::endian::native == std::endian::little;
  // Repeats the value in all eight bytes: 3 becomes 0x0303030303030303.
  const std::uint64_t pattern = 0x0101010101010101ULL * value;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    const std::uint64_t x = word ^ pattern;  // zero where the byte matches
    // Adding 0x7F to the low seven bits of a byte sets its top bit unless they are all zero, and x
    // supplies the byte's own top bit. After the complement, 0x80 is left exactly in the zero
    // bytes. The sum is at most 0xFE, so no carry reaches the next byte and raises a false match.
    std::uint64_t flags = ~(((x & kLow7) + kLow7) | x | kLow7);
    while (flags != 0) {
      const int bit = std::countr_zero(flags);
      // The first byte in memory is the lowest of the word on little-endian machines and the
      // highest on big-endian ones.
      const int byte = kLittle ? bit / 8 : 7 - bit / 8;
      found.push_back(static_cast<std::uint32_t>(base + i + static_cast<std::size_t>(byte)));
      // Clears the lowest set bit; each matching byte has just one, so this moves on to the next
      // match.
      flags &= flags - 1;
    }
  }
  for (; i < n; ++i) {
    if (bytes[i] == value) found.push_back(static_cast<std::uint32_t>(base + i));
  }
}

}  // namespace

IndexRemap::IndexRemap(const std::vector<int>& table) {
  for (int v = 0; v < 256; ++v) {
    const bool mapped =
        static_cast<std::size_t>(v) < table.size() && table[v] >= 0 && table[v] < 256;
    // Entries that are negative, above 255 or beyond the table's end leave the value as it is.
    lut_[v] = static_cast<std::uint8_t>(mapped ? table[v] : v);
  }
  for (int v = 0; v < 256;) {
    // The shift wraps modulo 256, so a move down by one is 255. The table {0, 1, 2, 3, 3, 4, 5}
    // gives one run: low 4, width 2, delta 255.
    const auto delta = static_cast<std::uint8_t>(lut_[v] - v);
    int end = v + 1;
    while (end < 256 && static_cast<std::uint8_t>(lut_[end] - end) == delta) ++end;
    if (delta != 0) {
      // Width is the length less one, so even a run of all 256 values fits in a byte.
      runs_.push_back(
          {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(end - 1 - v), delta});
    }
    v = end;
  }
  byLookup_ = runs_.size() > kMaxRuns;
}

void IndexRemap::applyChunk(std::uint8_t* bytes, std::size_t n) const {
  if (byLookup_) {
    for (std::size_t i = 0; i < n; ++i) bytes[i] = lut_[bytes[i]];
    return;
  }
  std::uint8_t old[kChunk];
  // Runs are matched against this copy because bytes changes as they are applied. When 1 and 2
  // swap, a 1 already turned into 2 would otherwise match the second run and go back to 1.
  std::memcpy(old, bytes, n);
  for (const Run& run : runs_) {
    const std::uint8_t low = run.low, width = run.width, delta = run.delta;
    for (std::size_t i = 0; i < n; ++i) {
      // One unsigned comparison covers both bounds: with low 4 and width 2, 6 gives 2 and is
      // inside, while 3 wraps to 255 and is outside.
      const bool inRun = static_cast<std::uint8_t>(old[i] - low) <= width;
      bytes[i] = static_cast<std::uint8_t>(bytes[i] + (inRun ? delta : 0));
    }
  }
}

void IndexRemap::apply(std::span<std::uint8_t> bytes) const {
  if (runs_.empty()) return;
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    applyChunk(bytes.data() + at, std::min(kChunk, bytes.size() - at));
  }
}

void IndexRemap::apply(std::span<std::uint8_t> bytes, std::uint8_t watch,
                       std::vector<std::uint32_t>& found) const {
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, bytes.size() - at);
    std::uint8_t* chunk = bytes.data() + at;
    // Must run before the chunk is rewritten, as the old values are gone afterwards. It also runs
    // when the table changes nothing, since the positions are still wanted.
    appendPositionsOf(chunk, n, at, watch, found);
    if (!runs_.empty()) applyChunk(chunk, n);
  }
}

std::size_t IndexRemap::changedInChunk(const std::uint8_t* bytes, std::size_t n) const {
  std::uint32_t changed = 0;
  if (byLookup_) {
    for (std::size_t i = 0; i < n; ++i) changed += lut_[bytes[i]] != bytes[i];
    return changed;
  }
  // Runs do not overlap, so a byte is counted at most once.
  for (const Run& run : runs_) {
    const std::uint8_t low = run.low, width = run.width;
    for (std::size_t i = 0; i < n; ++i)
      changed += static_cast<std::uint8_t>(bytes[i] - low) <= width;
  }
  return changed;
}

std::size_t IndexRemap::changedCount(std::span<const std::uint8_t> bytes) const {
  std::size_t out = 0;
  for (std::size_t at = 0; at < bytes.size() && !runs_.empty(); at += kChunk) {
    out += changedInChunk(bytes.data() + at, std::min(kChunk, bytes.size() - at));
  }
  return out;
}

bool IndexRemap::changesAny(std::span<const std::uint8_t> bytes) const {
  for (std::size_t at = 0; at < bytes.size() && !runs_.empty(); at += kChunk) {
    if (changedInChunk(bytes.data() + at, std::min(kChunk, bytes.size() - at)) > 0) return true;
  }
  return false;
}

std::vector<int> inverseRemap(const std::vector<int>& table, int merged) {
  std::vector<int> out(256);
  // Starts as the identity, so an index that no old one maps to returns itself.
  for (int v = 0; v < 256; ++v) out[static_cast<std::size_t>(v)] = v;
  for (std::size_t old = 0; old < table.size() && old < 256; ++old) {
    const int now = table[old];
    // Without the skip, the highest old index sharing a new one would win: for {0, 1, 1} with
    // merged 2, new index 1 goes back to 1 rather than 2.
    if (static_cast<int>(old) == merged || now < 0 || now > 255) continue;
    out[static_cast<std::size_t>(now)] = static_cast<int>(old);
  }
  return out;
}

std::array<std::size_t, 256> indexHistogram(std::span<const std::uint8_t> bytes) {
  std::array<std::size_t, 256> out{};
  for (std::uint8_t v : bytes) ++out[v];
  return out;
}

}  // namespace zek
