// What the properties panel asks of the shell: a free transform begun from the move tool's
// frame, numbers typed for the bounds of floating pixels or an armed target (held until the
// transform they need has begun), and a nudge that lifts the selection first.
#include <utility>

#include "core/editing/quad_metrics.hpp"
#include "shell/app/app.hpp"

namespace zek {

bool App::transformFromMoveFrame() {
  if (controller_->selectionAndMove().floating()) controller_->clipboardActions().commitFloating();
  if (!controller_->moveActions().beginTransformFromMoveFrame()) return false;
  controller_->transformActions().armWarpCheckpoint();
  returnTool_ = "move";
  controller_->setCurrentTool("transform");
  afterToolChange();
  return true;
}

void App::transformBeganFromMoveFrame() {
  returnTool_ = "move";
  afterToolChange();
}

void App::editBounds(const BoundsEdit& edit) {
  if (pendingBounds_) {
    BoundsEdit& p = *pendingBounds_;
    if (edit.w) p.w = edit.w;
    if (edit.h) p.h = edit.h;
    if (edit.angle) p.angle = edit.angle;
    p.lockRatio = edit.lockRatio;
  } else if (transformFromMoveFrame()) {
    pendingBounds_ = edit;
  }
  applyPendingBounds();
}

void App::applyPendingBounds() {
  if (!pendingBounds_) return;
  const auto corners = controller_->transformActions().transformCorners();
  const auto pivot = controller_->transformActions().transformPivot();
  if (!corners || !pivot) return;
  const BoundsEdit e = *std::exchange(pendingBounds_, std::nullopt);
  const Quad next =
      applyTransformEntry(*corners, {.w = e.w, .h = e.h, .angle = e.angle}, {*pivot, e.lockRatio});
  controller_->transformActions().setTransformCorners(std::vector<Point>(next.begin(), next.end()));
}

void App::nudgeSelection(int dx, int dy) {
  if (!controller_->selectionAndMove().floating()) {
    // The move tool's scope decides the layers; a selection tool moves the active one.
    const bool move = controller_->tools().currentTool() == "move";
    controller_->moveActions().beginMove(0, 0, false,
                                         move ? std::nullopt : std::optional<bool>(false));
  }
  controller_->selectionAndMove().nudgeFloating(dx, dy);
}

}  // namespace zek
