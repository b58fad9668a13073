#pragma once
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace zek {

// A map that iterates in insertion order: setting an existing key keeps
// its place, erasing and setting again moves it to the end. Iterators and references stay
// valid until their own entry is erased.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
 public:
  using value_type = std::pair<const K, V>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(const OrderedMap& other) : items_(other.items_) { reindex(); }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) *this = OrderedMap(other);
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  bool contains(const K& key) const { return index_.count(key) != 0; }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? items_.end() : it->second;
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? items_.end() : const_iterator(it->second);
  }

  // The value under key, or nullptr.
  V* get(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  const V* get(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }

  // Map.prototype.set: replaces in place, or appends a new entry.
  V& set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      it->second->second = std::move(value);
      return it->second->second;
    }
    items_.emplace_back(key, std::move(value));
    index_.emplace(key, std::prev(items_.end()));
    return items_.back().second;
  }

  // Like set, but a new entry goes in front of the entry under `before` (at the end when that
  // key is absent or null): puts back an entry where it stood before it was erased.
  V& insertBefore(const K* before, const K& key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      it->second->second = std::move(value);
      return it->second->second;
    }
    auto at = items_.end();
    if (before) {
      if (auto anchor = index_.find(*before); anchor != index_.end()) at = anchor->second;
    }
    auto placed = items_.emplace(at, key, std::move(value));
    index_.emplace(key, placed);
    return placed->second;
  }

  // Map.prototype.delete: true when the key was present.
  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    items_.erase(it->second);
    index_.erase(it);
    return true;
  }
  iterator erase(iterator pos) {
    index_.erase(pos->first);
    return items_.erase(pos);
  }

  void clear() {
    items_.clear();
    index_.clear();
  }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

 private:
  void reindex() {
    index_.clear();
    for (auto it = items_.begin(); it != items_.end(); ++it) index_.emplace(it->first, it);
  }

  std::list<value_type> items_;
  std::unordered_map<K, iterator, Hash> index_;
};

// A set that iterates in insertion order: adding a present key keeps its
// place; erasing and adding again moves it to the end.
template <class K, class Hash = std::hash<K>>
class OrderedSet {
 public:
  using iterator = typename std::list<K>::const_iterator;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<K> keys) {
    for (const auto& k : keys) add(k);
  }
  OrderedSet(const OrderedSet& other) : items_(other.items_) { reindex(); }
  OrderedSet(OrderedSet&&) noexcept = default;
  OrderedSet& operator=(const OrderedSet& other) {
    if (this != &other) {
      items_ = other.items_;
      reindex();
    }
    return *this;
  }
  OrderedSet& operator=(OrderedSet&&) noexcept = default;

  iterator begin() const { return items_.begin(); }
  iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  // True when the key was new.
  bool add(const K& key) {
    if (contains(key)) return false;
    items_.push_back(key);
    index_.emplace(key, std::prev(items_.end()));
    return true;
  }

  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    items_.erase(it->second);
    index_.erase(it);
    return true;
  }

  void clear() {
    items_.clear();
    index_.clear();
  }

  friend bool operator==(const OrderedSet& a, const OrderedSet& b) { return a.items_ == b.items_; }

 private:
  void reindex() {
    index_.clear();
    for (auto it = items_.begin(); it != items_.end(); ++it) index_.emplace(*it, it);
  }

  std::list<K> items_;
  std::unordered_map<K, typename std::list<K>::iterator, Hash> index_;
};

}  // namespace zek
