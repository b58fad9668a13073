#pragma once
// The Edit menu's pixel commands and the floating pixels: copy, cut, delete and fill the
// selection, paste, and putting floating pixels down; one part of the editor controller,
// reached as `clipboardActions()`. The pixel clipboard itself is kept on the selection and
// move state, across tabs. A commit is one step ("pixelDelta", or "move" when a lifted move
// touched more than one image).
#include <string>

#include "controller/actions/action_host.hpp"
#include "controller/actions/move_actions.hpp"
#include "controller/state/action_result.hpp"
#include "controller/transform/transforms.hpp"

namespace zek {

class ClipboardActions {
 public:
  // The controller's host, its transform state (a paste keeps the current tool while a
  // transform is open) and the move tool (whose targets a copy reads).
  ClipboardActions(ActionHost& host, const Transforms& transforms, const MoveActions& move)
      : host_(host), transforms_(transforms), move_(move) {}
  ClipboardActions(const ClipboardActions&) = delete;
  ClipboardActions& operator=(const ClipboardActions&) = delete;

  ActionResult copySelection();
  ActionResult cutSelection();
  ActionResult deleteSelection();
  ActionResult fillSelection() { return fillSelectionWith(host_.tools().currentColor()); }
  ActionResult fillSelectionBg() { return fillSelectionWith(host_.tools().backgroundColor()); }
  void paste();
  // True with a selection or floating pixels to copy.
  bool canCopy() const {
    const SelectionAndMove& s = host_.selectionAndMove();
    return s.selection() || s.floating();
  }
  // Puts the floating pixels down as one undo step.
  void commitFloating();
  void cancelFloating();

 private:
  ActionResult fillSelectionWith(const std::string& color);
  // The selected pixels of the active cel, erased; "noop" when none changed.
  ActionResult eraseSelected();
  void commitLifted();
  void commitPasted();

  ActionHost& host_;
  const Transforms& transforms_;
  const MoveActions& move_;
};

}  // namespace zek
