#pragma once
// The move tool's actions: one part of the editor controller, reached as `moveActions()`. A
// lift writes holes into the document and keeps what it took as floating pixels (put down by
// the clipboard actions); the floating pixels' place and the move target's disarming change on
// `selectionAndMove()`.
#include <cstddef>
#include <optional>
#include <vector>

#include "controller/actions/action_host.hpp"
#include "controller/actions/transform_actions.hpp"
#include "controller/transform/transforms.hpp"
#include "core/util/rect.hpp"

namespace zek {

class MoveActions {
 public:
  // The controller's host, and the transform part and state a move frame's transform opens
  // and is read from.
  MoveActions(ActionHost& host, TransformActions& transformActions, const Transforms& transforms)
      : host_(host), transformActions_(transformActions), transforms_(transforms) {}
  MoveActions(const MoveActions&) = delete;
  MoveActions& operator=(const MoveActions&) = delete;

  // Lifts the pixels of the move targets into floating pixels; their top-left, or none.
  std::optional<PixelPoint> beginMove(int x, int y, bool pick,
                                      std::optional<bool> allLayers = std::nullopt);
  // Floats a copy of the active layer's pixels (the selected ones when there is a selection).
  std::optional<PixelPoint> beginCopyDrag();
  bool armMoveTarget(int x, int y, bool pick);
  // A transform session of the move tool's layers (every visible one for the scope "all").
  bool beginTransformFromMoveFrame();
  // The frame around what the move tool would take, none when it has nothing to show.
  std::optional<Rect> moveFrameBounds() const;

  // The layers the move tool takes: every visible image layer for the scope "all" (or when
  // `allLayers` says so), else the selected layers or the active one.
  std::vector<EntityId> moveTargets(std::optional<bool> allLayers) const;
  // How many of the layers panel's selected layers still exist.
  std::size_t existingSelectedLayers() const;

 private:
  ActionHost& host_;
  TransformActions& transformActions_;
  const Transforms& transforms_;
};

}  // namespace zek
