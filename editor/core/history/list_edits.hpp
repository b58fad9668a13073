#pragma once
// Position and id edits of the document's record lists, shared by the structural commands.
// Positions past the end append; removing an absent id does nothing.
#include <algorithm>
#include <vector>

namespace zek {

template <class T>
void insertAt(std::vector<T>& list, std::ptrdiff_t index, std::vector<T> items) {
  const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
  list.insert(list.begin() + at, std::make_move_iterator(items.begin()),
              std::make_move_iterator(items.end()));
}

template <class T>
void insertAt(std::vector<T>& list, std::ptrdiff_t index, T item) {
  insertAt(list, index, std::vector<T>{std::move(item)});
}

// Takes up to count records out at the position (clamped to the list).
template <class T>
std::vector<T> takeAt(std::vector<T>& list, std::ptrdiff_t index, std::ptrdiff_t count) {
  const auto size = static_cast<std::ptrdiff_t>(list.size());
  const auto from = std::clamp<std::ptrdiff_t>(index, 0, size);
  const auto to = std::clamp<std::ptrdiff_t>(from + std::max<std::ptrdiff_t>(count, 0), from, size);
  std::vector<T> out(std::make_move_iterator(list.begin() + from),
                     std::make_move_iterator(list.begin() + to));
  list.erase(list.begin() + from, list.begin() + to);
  return out;
}

template <class T, class Id>
void removeById(std::vector<T>& list, const Id& id) {
  std::erase_if(list, [&](const T& item) { return item.id == id; });
}

// Replaces the first record with that id; nothing when there is none.
template <class T, class Id>
void replaceById(std::vector<T>& list, const Id& id, const T& item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const T& r) { return r.id == id; });
  if (it != list.end()) *it = item;
}

}  // namespace zek
