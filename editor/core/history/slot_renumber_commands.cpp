#include "core/history/slot_renumber_commands.hpp"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/color/palette.hpp"
#include "core/history/record_list_delta.hpp"

namespace zek {
namespace {

// A list by slot and the same list after one run of the step.
template <class V>
struct Sides {
  std::vector<V> before, after;
};

class SlotRenumbering {
 public:
  SlotRenumbering(std::vector<int> table, std::optional<int> removed)
      : table_(std::move(table)), removed_(removed) {}

  void forward(Document& doc) {
    Palette& palette = doc.palette;
    hadNames_ = palette.names.has_value();
    hadPositions_ = palette.positions.has_value();
    const std::size_t count = palette.colors.size();
    colors_ = sides(palette.colors);
    names_ = sides(namesOf(palette));
    positions_ = sides(positionsOf(palette));
    palette.colors = colors_.after;
    palette.names = names_.after;
    palette.positions = positions_.after;

    variants_.clear();
    if (palette.variants) {
      for (PaletteVariant& variant : *palette.variants) {
        // A move gives every variant an entry for every colour; a removal only takes one out.
        std::vector<std::optional<ColorValue>> colors = variant.colors;
        if (!removed_ && colors.size() < count) colors.resize(count);
        std::vector<std::optional<ColorValue>> after = renumbered(colors);
        variants_[variant.id] = {variant.colors, after};
        variant.colors = std::move(after);
      }
    }

    // The ramps the removal leaves with fewer than two entries go, each keeping its place for
    // the way back.
    std::vector<Ramp> kept;
    ramps_.clear();
    for (const Ramp& ramp : doc.ramps) {
      bool lost = false;
      std::vector<int> after;
      for (int i : ramp.indices) {
        if (removed_ && i == *removed_) {
          lost = true;
          continue;
        }
        after.push_back(newSlot(i));
      }
      if (lost && after.size() < 2) continue;
      ramps_[ramp.id] = {ramp.indices, after};
      kept.push_back(ramp);
    }
    lostRamps_ = std::make_shared<RecordListDelta<Ramp>>(doc.ramps, kept);
    lostRamps_->apply(doc.ramps, true);
    for (Ramp& ramp : doc.ramps) ramp.indices = ramps_[ramp.id].after;
  }

  void back(Document& doc) {
    Palette& palette = doc.palette;
    palette.colors = restored(palette.colors, colors_);
    palette.names = restored(namesOf(palette), names_);
    palette.positions = restored(positionsOf(palette), positions_);
    if (!hadNames_ && palette.names == names_.before) palette.names.reset();
    if (!hadPositions_ && palette.positions == positions_.before) palette.positions.reset();
    if (palette.variants) {
      for (PaletteVariant& variant : *palette.variants) {
        auto it = variants_.find(variant.id);
        static const Sides<std::optional<ColorValue>> kMadeSince;
        variant.colors = restored(variant.colors, it != variants_.end() ? it->second : kMadeSince);
      }
    }
    for (Ramp& ramp : doc.ramps) {
      auto it = ramps_.find(ramp.id);
      if (it != ramps_.end() && ramp.indices == it->second.after) {
        ramp.indices = it->second.before;
        continue;
      }
      for (int& i : ramp.indices) i = oldSlot(i);
    }
    lostRamps_->apply(doc.ramps, false);
  }

 private:
  int newSlot(int i) const {
    const bool known = i >= 0 && static_cast<std::size_t>(i) < table_.size();
    return known ? table_[static_cast<std::size_t>(i)] : i;
  }
  // The old slot of a new one: the slot the table sends there (never the removed one).
  int oldSlot(int j) const {
    for (std::size_t k = 0; k < table_.size(); ++k) {
      if (table_[k] == j && !(removed_ && static_cast<int>(k) == *removed_)) {
        return static_cast<int>(k);
      }
    }
    return j;
  }

  // The list renumbered (a slot the table does not reach is left out).
  template <class V>
  std::vector<V> renumbered(const std::vector<V>& list) const {
    const std::size_t count = std::min(list.size(), table_.size());
    std::size_t out = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (removed_ && static_cast<int>(i) == *removed_) continue;
      out = std::max(out, static_cast<std::size_t>(newSlot(static_cast<int>(i))) + 1);
    }
    std::vector<V> result(out);
    for (std::size_t i = 0; i < count; ++i) {
      if (removed_ && static_cast<int>(i) == *removed_) continue;
      result[static_cast<std::size_t>(newSlot(static_cast<int>(i)))] = list[i];
    }
    return result;
  }

  // The list and the list renumbered.
  template <class V>
  Sides<V> sides(std::vector<V> before) const {
    std::vector<V> after = renumbered(before);
    return {std::move(before), std::move(after)};
  }

  // The list as it stood before the step when it still stands as the step left it; else each
  // slot back at its old number, the removed one with what it held before the step.
  template <class V>
  std::vector<V> restored(const std::vector<V>& list, const Sides<V>& sides) const {
    if (!sides.before.empty() && list == sides.after) return sides.before;
    std::vector<V> result(table_.size());
    for (std::size_t k = 0; k < table_.size(); ++k) {
      if (removed_ && static_cast<int>(k) == *removed_) {
        if (k < sides.before.size()) result[k] = sides.before[k];
        continue;
      }
      const auto j = static_cast<std::size_t>(table_[k]);
      if (j < list.size()) result[k] = list[j];
    }
    return result;
  }

  std::vector<int> table_;
  std::optional<int> removed_;
  Sides<ColorValue> colors_;
  Sides<std::optional<std::string>> names_;
  Sides<std::optional<PaletteCell>> positions_;
  bool hadNames_ = false, hadPositions_ = false;
  std::unordered_map<std::string, Sides<std::optional<ColorValue>>> variants_;
  std::unordered_map<EntityId, Sides<int>> ramps_;
  std::shared_ptr<RecordListDelta<Ramp>> lostRamps_;
};

}  // namespace

EditCommand renumberSlotsCommand(std::vector<int> table, std::optional<int> removed) {
  auto step = std::make_shared<SlotRenumbering>(std::move(table), removed);
  return {"renumberSlots", [step](Document& doc) { step->forward(doc); },
          [step](Document& doc) { step->back(doc); }};
}

}  // namespace zek
