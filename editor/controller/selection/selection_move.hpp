#pragma once
// The live selection with its cached canvas mask, and the move tool's state: the floating
// pixels, what a move lifted off the layers (so that it can be folded back) and the arming
// of the move target.
#include <optional>

#include "controller/state/floating_pixels.hpp"
#include "controller/state/selection_mask_cache.hpp"
#include "core/model/document.hpp"
#include "core/selection/selection.hpp"

namespace zek {

class SelectionAndMove {
 public:
  const std::optional<Selection>& selection() const { return selection_; }
  // An empty set is stored as none.
  void setSelection(std::optional<Selection> selection);
  // The selection's mask on a width × height canvas (1 = selected), or null without a
  // selection on the canvas; cached while the selection and the size stay the same.
  const SelectionMaskRecord* mask(int width, int height) {
    return mask_.get(selection_, width, height);
  }

  const std::optional<FloatingPixels>& floating() const { return floating_; }
  bool moveArmed() const { return moveArmed_; }
  void disarmMove() { moveArmed_ = false; }

  // Puts lifted pixels back into `doc` where they were, drops the floating pixels and
  // restores the selection from before the move; false when nothing was lifted.
  bool foldMove(Document& doc);
  // Everything here holds canvas positions: after a resize it would show or write pixels at
  // positions of the old size.
  void dropForResize();
  // Another document was attached (its lifted move already folded): its saved selection
  // returns, floating pixels do not follow.
  void attach(std::optional<Selection> saved);

 private:
  std::optional<Selection> selection_;
  SelectionMaskCache mask_;
  std::optional<FloatingPixels> floating_;
  std::optional<LiftedMove> lifted_;
  bool moveArmed_ = false;

  friend struct ControllerTestAccess;
};

}  // namespace zek
