#pragma once
// An open-addressing table from colour values to small integers for the per-pixel loops of the
// importers. The value 0 (every colour with alpha 0) is never a key: it marks free slots.
#include <cstdint>
#include <vector>

#include "core/color/color_value.hpp"

namespace zek::import {

class ColorTable {
 public:
  explicit ColorTable(std::size_t expected = 256) { rehash(capacityFor(expected)); }

  // The value's slot, inserted with `fresh` when missing; `added` tells which. A slot stays
  // where it is until the next insertion.
  std::int64_t& at(ColorValue key, std::int64_t fresh, bool& added) {
    std::size_t i = slot(key);
    added = keys_[i] == 0;
    if (added) {
      if ((size_ + 1) * 2 > keys_.size()) {
        rehash(keys_.size() * 2);
        i = slot(key);
      }
      keys_[i] = key;
      values_[i] = fresh;
      ++size_;
    }
    return values_[i];
  }
  const std::int64_t* find(ColorValue key) const {
    const std::size_t i = slot(key);
    return keys_[i] == key ? &values_[i] : nullptr;
  }
  std::size_t size() const { return size_; }

 private:
  static std::size_t capacityFor(std::size_t expected) {
    std::size_t c = 16;
    while (c < expected * 2) c *= 2;
    return c;
  }
  std::size_t slot(ColorValue key) const {
    const std::size_t mask = keys_.size() - 1;
    std::size_t i = (static_cast<std::size_t>(key) * 0x9E3779B1u >> 7) & mask;
    while (keys_[i] != 0 && keys_[i] != key) i = (i + 1) & mask;
    return i;
  }
  void rehash(std::size_t capacity) {
    std::vector<ColorValue> keys = std::move(keys_);
    std::vector<std::int64_t> values = std::move(values_);
    keys_.assign(capacity, 0);
    values_.assign(capacity, 0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == 0) continue;
      const std::size_t j = slot(keys[i]);
      keys_[j] = keys[i];
      values_[j] = values[i];
    }
  }

  std::vector<ColorValue> keys_;
  std::vector<std::int64_t> values_;
  std::size_t size_ = 0;
};

// The colour of the RGBA pixel at p (byte offset), 0 when its alpha is 0.
inline ColorValue pixelColor(const std::uint8_t* p) {
  if (p[3] == 0) return 0;
  return (ColorValue{p[0]} << 24) | (ColorValue{p[1]} << 16) | (ColorValue{p[2]} << 8) | p[3];
}

}  // namespace zek::import
