#pragma once
// The live selection as a canvas mask, rebuilt only when the selection or the canvas size
// differs from the one it was made for, so a stroke does not rebuild it for every sample.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/editing/selection_mask.hpp"

namespace zek {

class SelectionMaskCache {
 public:
  // The mask of the selection (1 = selected), or null without a selection on the canvas.
  const SelectionMaskRecord* get(const std::optional<Selection>& selection, int width, int height) {
    const bool same = made_ && width == width_ && height == height_ &&
                      selection.has_value() == hadSelection_ &&
                      (!selection || selection->packed() == keys_);
    if (!same) {
      record_ = selectionToMask(selection, width, height);
      hadSelection_ = selection.has_value();
      keys_ = selection ? selection->packed() : std::vector<std::uint64_t>{};
      width_ = width;
      height_ = height;
      made_ = true;
    }
    return record_ ? &*record_ : nullptr;
  }
  void clear() { made_ = false; }

 private:
  bool made_ = false;
  bool hadSelection_ = false;
  std::vector<std::uint64_t> keys_;
  int width_ = 0, height_ = 0;
  std::optional<SelectionMaskRecord> record_;
};

}  // namespace zek
