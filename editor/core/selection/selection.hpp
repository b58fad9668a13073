#pragma once
// The live selection: a set of pixels that keeps insertion order. Pixels are stored packed
// into 64-bit keys; the text keys "x,y" appear only where selections enter or leave the engine.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/util/rect.hpp"

namespace zek {

class Selection {
 public:
  Selection() = default;

  static std::uint64_t pack(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
  }
  static PixelPoint unpack(std::uint64_t key) {
    return {static_cast<int>(static_cast<std::uint32_t>(key >> 32)),
            static_cast<int>(static_cast<std::uint32_t>(key))};
  }

  // Adds a pixel at the end of the order; false when it was already selected.
  bool add(int x, int y) { return addPacked(pack(x, y)); }
  bool addPacked(std::uint64_t key);
  bool contains(int x, int y) const { return containsPacked(pack(x, y)); }
  bool containsPacked(std::uint64_t key) const;

  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  // Packed pixels in insertion order.
  const std::vector<std::uint64_t>& packed() const { return order_; }
  std::vector<PixelPoint> points() const;

  // Same pixels, whatever their order.
  bool sameSet(const Selection& other) const;

  // Text keys "x,y" in insertion order.
  static std::string keyOf(int x, int y);
  std::vector<std::string> keys() const;
  // Reads text keys; a key that is not two integers joined by a comma is skipped.
  static Selection fromKeys(const std::vector<std::string>& keys);
  static bool parseKey(std::string_view key, int& x, int& y);

  void reserve(std::size_t n) { order_.reserve(n); }
  // For pickers that visit every pixel once: appends without the duplicate test.
  void appendDistinct(std::uint64_t key) {
    order_.push_back(key);
    indexed_ = false;
  }

 private:
  void buildIndex() const;

  std::vector<std::uint64_t> order_;
  // Built on first lookup so that pickers filling millions of pixels never hash them.
  mutable std::unordered_set<std::uint64_t> index_;
  mutable bool indexed_ = true;
};

}  // namespace zek
