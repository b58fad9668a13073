/*
 * Does set arithmetic on selections through their packed keys, and maps selection modes to and
 * from text. Set results pass through one helper that turns an empty set into none. When
 * selections are combined, kept pixels stay in the current selection's order and added ones follow
 * it.
 */
#include "core/selection/combine.hpp"

namespace zek {

// The position in selectionModeNames is the enum value, so both lists must keep the same order:
// "subtract" at 2 gives Subtract.
std::optional<SelectionMode> parseSelectionMode(std::string_view text) {
  for (std::size_t i = 0; i < selectionModeNames.size(); ++i) {
    if (selectionModeNames[i] == text) return static_cast<SelectionMode>(i);
  }
  return std::nullopt;
}

std::string_view selectionModeName(SelectionMode mode) {
  return selectionModeNames[static_cast<std::size_t>(mode)];
}

namespace {

std::optional<Selection> nonEmpty(Selection s) {
  if (s.empty()) return std::nullopt;
  return s;
}

// The keys of `from` kept (or dropped) by membership in `other`, in the order of `from`.
Selection filtered(const Selection& from, const Selection& other, bool keepMembers) {
  Selection out;
  for (auto key : from.packed()) {
    // Keys of `from` are already distinct, so no duplicate test is needed.
    if (other.containsPacked(key) == keepMembers) out.appendDistinct(key);
  }
  return out;
}

}  // namespace

std::optional<Selection> combineSelection(const std::optional<Selection>& current,
                                          const Selection& next, SelectionMode mode) {
  // Stands in for a missing current selection: Subtract and Intersect then answer none, and Add
  // answers the pixels of `next`.
  static const Selection none;
  const Selection& cur = current ? *current : none;
  switch (mode) {
    case SelectionMode::New:
      return nonEmpty(next);
    case SelectionMode::Add: {
      Selection out = cur;
      for (auto key : next.packed()) out.addPacked(key);
      return nonEmpty(std::move(out));
    }
    case SelectionMode::Subtract:
      return nonEmpty(filtered(cur, next, false));
    case SelectionMode::Intersect:
      return nonEmpty(filtered(cur, next, true));
  }
  return std::nullopt;
}

std::optional<Selection> complementSelection(const std::optional<Selection>& selection, int width,
                                             int height) {
  Selection out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto key = Selection::pack(x, y);
      if (!selection || !selection->containsPacked(key)) out.appendDistinct(key);
    }
  }
  return nonEmpty(std::move(out));
}

}  // namespace zek
