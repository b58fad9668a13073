/*
 * Keeps a pixel set as an ordered vector of keys plus a hash index derived from it. The vector is
 * authoritative: lookups and checked additions rebuild the index first when an unchecked append
 * has made it stale. Text keys are converted to packed ones on reading and back on writing.
 */
#include "core/selection/selection.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace zek {

// Even a const lookup may write the index here, so concurrent lookups on one selection need
// outside locking.
void Selection::buildIndex() const {
  if (indexed_) return;
  index_.clear();
  index_.reserve(order_.size());
  index_.insert(order_.begin(), order_.end());
  indexed_ = true;
}

bool Selection::addPacked(std::uint64_t key) {
  // The index must be current first, because the insert below doubles as the duplicate test.
  buildIndex();
  if (!index_.insert(key).second) return false;
  order_.push_back(key);
  return true;
}

bool Selection::containsPacked(std::uint64_t key) const {
  buildIndex();
  return index_.count(key) != 0;
}

std::vector<PixelPoint> Selection::points() const {
  std::vector<PixelPoint> out;
  out.reserve(order_.size());
  for (auto key : order_) out.push_back(unpack(key));
  return out;
}

bool Selection::sameSet(const Selection& other) const {
  // Keys are distinct, so equal sizes plus membership in one direction prove equality.
  if (size() != other.size()) return false;
  for (auto key : order_) {
    if (!other.containsPacked(key)) return false;
  }
  return true;
}

std::string Selection::keyOf(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

std::vector<std::string> Selection::keys() const {
  std::vector<std::string> out;
  out.reserve(order_.size());
  for (auto key : order_) {
    const auto p = unpack(key);
    out.push_back(keyOf(p.x, p.y));
  }
  return out;
}

namespace {

bool parseCoord(std::string_view text, int& out) {
  if (text.empty()) return false;
  double v = 0;
  const auto* end = text.data() + text.size();
  // Parsed as a double, so "3.0" and "1e2" pass as integers while "3.5" is refused below.
  const auto res = std::from_chars(text.data(), end, v);
  if (res.ec != std::errc() || res.ptr != end) return false;
  if (!std::isfinite(v) || std::floor(v) != v) return false;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

bool Selection::parseKey(std::string_view key, int& x, int& y) {
  const auto comma = key.find(',');
  if (comma == std::string_view::npos) return false;
  return parseCoord(key.substr(0, comma), x) && parseCoord(key.substr(comma + 1), y);
}

Selection Selection::fromKeys(const std::vector<std::string>& keys) {
  Selection out;
  for (const auto& key : keys) {
    int x = 0, y = 0;
    if (parseKey(key, x, y)) out.add(x, y);
  }
  return out;
}

}  // namespace zek
