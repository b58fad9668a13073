#include "core/color/index_remap.hpp"

#include <algorithm>
#include <cstring>

namespace zek {
namespace {

// Past a few runs one lookup per byte is cheaper than a pass per run.
constexpr std::size_t kMaxRuns = 3;
constexpr std::size_t kChunk = 1024;

}  // namespace

IndexRemap::IndexRemap(const std::vector<int>& table) {
  for (int v = 0; v < 256; ++v) {
    const bool mapped = static_cast<std::size_t>(v) < table.size() && table[v] >= 0 &&
                        table[v] < 256;
    lut_[v] = static_cast<std::uint8_t>(mapped ? table[v] : v);
  }
  for (int v = 0; v < 256;) {
    const auto delta = static_cast<std::uint8_t>(lut_[v] - v);
    int end = v + 1;
    while (end < 256 && static_cast<std::uint8_t>(lut_[end] - end) == delta) ++end;
    if (delta != 0) {
      runs_.push_back({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(end - 1 - v),
                       delta});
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
  std::memcpy(old, bytes, n);
  for (const Run& run : runs_) {
    const std::uint8_t low = run.low, width = run.width, delta = run.delta;
    for (std::size_t i = 0; i < n; ++i) {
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
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) any |= chunk[i] == watch;
    if (any) {
      for (std::size_t i = 0; i < n; ++i) {
        if (chunk[i] == watch) found.push_back(static_cast<std::uint32_t>(at + i));
      }
    }
    if (!runs_.empty()) applyChunk(chunk, n);
  }
}

IndexRemap::Scan IndexRemap::scan(std::span<const std::uint8_t> bytes,
                                  std::uint8_t value) const {
  Scan out;
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, bytes.size() - at);
    const std::uint8_t* chunk = bytes.data() + at;
    std::uint32_t ofValue = 0, changed = 0;
    for (std::size_t i = 0; i < n; ++i) ofValue += chunk[i] == value;
    if (byLookup_) {
      for (std::size_t i = 0; i < n; ++i) changed += lut_[chunk[i]] != chunk[i];
    } else {
      for (const Run& run : runs_) {
        const std::uint8_t low = run.low, width = run.width;
        for (std::size_t i = 0; i < n; ++i) {
          changed += static_cast<std::uint8_t>(chunk[i] - low) <= width;
        }
      }
    }
    out.ofValue += ofValue;
    out.changed += changed;
  }
  return out;
}

std::vector<int> inverseRemap(const std::vector<int>& table, int merged) {
  std::vector<int> out(256);
  for (int v = 0; v < 256; ++v) out[static_cast<std::size_t>(v)] = v;
  for (std::size_t old = 0; old < table.size() && old < 256; ++old) {
    const int now = table[old];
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
