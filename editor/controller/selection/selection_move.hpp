#pragma once
// The live selection with its cached canvas mask, the mode new selections combine by and the
// base of a running similar-colour preview; the pixel clipboard (kept across documents); and
// the move tool's state: the floating pixels, what a move lifted off the layers (so that it
// can be folded back) and the arming of the move target.
#include <cstdint>
#include <optional>

#include "controller/state/floating_pixels.hpp"
#include "controller/state/selection_mask_cache.hpp"
#include "core/model/document.hpp"
#include "core/selection/combine.hpp"
#include "core/selection/selection.hpp"

namespace zek {

class SelectionAndMove {
 public:
  // Grows with every change of the selection, its mode, the clipboard, the floating pixels
  // or the move target, so that a reader (the canvas) knows without comparing that nothing
  // changed since it last looked.
  std::uint64_t version() const { return version_; }

  const std::optional<Selection>& selection() const { return selection_; }
  // An empty set is stored as none.
  void setSelection(std::optional<Selection> selection);
  // The selection's mask on a width × height canvas (1 = selected), or null without a
  // selection on the canvas; cached while the selection and the size stay the same.
  const SelectionMaskRecord* mask(int width, int height) {
    return mask_.get(selection_, width, height);
  }

  // Combines a picked set with the selection by the mode (an empty result is none).
  void combine(const Selection& picked, SelectionMode mode) {
    selection_ = combineSelection(selection_, picked, mode);
    ++version_;
  }
  SelectionMode selectionMode() const { return selectionMode_; }
  void setSelectionMode(SelectionMode mode) {
    selectionMode_ = mode;
    ++version_;
  }

  // The similar-colour preview: every call starts again from the selection that was there
  // when the preview began.
  void previewFrom(const Selection& region, SelectionMode mode) {
    if (!previewBase_) previewBase_ = selection_;
    selection_ = combineSelection(*previewBase_, region, mode);
    ++version_;
  }
  void commitPreview() { previewBase_.reset(); }
  void cancelPreview() {
    if (previewBase_) selection_ = std::move(*previewBase_);
    previewBase_.reset();
    ++version_;
  }

  const std::optional<PixelClipboard>& clipboard() const { return clipboard_; }
  void setClipboard(PixelClipboard clipboard) {
    clipboard_ = std::move(clipboard);
    ++version_;
  }

  const std::optional<FloatingPixels>& floating() const { return floating_; }
  const std::optional<LiftedMove>& lifted() const { return lifted_; }
  // Floats pixels: lifted ones with their record, or copied and pasted ones without.
  void setFloating(FloatingPixels pixels, std::optional<LiftedMove> lifted = std::nullopt) {
    floating_ = std::move(pixels);
    lifted_ = std::move(lifted);
    ++version_;
  }
  void moveFloatingTo(int x, int y) {
    if (floating_) {
      floating_->x = x;
      floating_->y = y;
      ++version_;
    }
  }
  // Moves the floating pixels by a step; nothing without them.
  void nudgeFloating(int dx, int dy) {
    if (floating_) moveFloatingTo(floating_->x + dx, floating_->y + dy);
  }
  // Forgets the floating pixels and the lift record, without putting anything back.
  void dropFloating() {
    floating_.reset();
    lifted_.reset();
    ++version_;
  }
  bool moveArmed() const { return moveArmed_; }
  // The move target is armed on a frame and belongs to it.
  void armMove(const EntityId& frameId) {
    moveArmed_ = true;
    armedFrame_ = frameId;
    ++version_;
  }
  void disarmMove() {
    moveArmed_ = false;
    ++version_;
  }
  // The frame shown now: a target armed on another one is disarmed.
  void followFrame(const EntityId& frameId) {
    if (moveArmed_ && armedFrame_ != frameId) disarmMove();
  }

  // Puts lifted pixels back into `doc` where they were, drops the floating pixels and
  // restores the selection from before the move; false when nothing was lifted.
  bool foldMove(Document& doc);
  // Puts the lifted pixels back into `doc` for the call of `read` and takes them off again
  // afterwards, so that a reader sees the document as its history knows it.
  template <class Read>
  void readSettled(Document& doc, Read&& read) {
    if (!lifted_) return read();
    swapLifted(doc);
    struct Again {
      SelectionAndMove& self;
      Document& doc;
      ~Again() { self.swapLifted(doc); }
    } again{*this, doc};
    read();
  }
  // Everything here holds canvas positions: after a resize it would show or write pixels at
  // positions of the old size.
  void dropForResize();
  // Another document was attached (its lifted move already folded): its saved selection
  // returns, floating pixels do not follow.
  void attach(std::optional<Selection> saved);

 private:
  // Exchanges each lifted position's value with the one kept for it.
  void swapLifted(Document& doc);

  std::uint64_t version_ = 0;
  std::optional<Selection> selection_;
  SelectionMaskCache mask_;
  SelectionMode selectionMode_ = SelectionMode::New;
  std::optional<std::optional<Selection>> previewBase_;  // set while a preview runs
  std::optional<PixelClipboard> clipboard_;
  std::optional<FloatingPixels> floating_;
  std::optional<LiftedMove> lifted_;
  bool moveArmed_ = false;
  EntityId armedFrame_;

  friend struct ControllerTestAccess;
};

}  // namespace zek
