/*
 * Finishes gestures when a button goes up and lets keys change or cancel them. release() commits a
 * shape or gradient wherever the pointer is, and otherwise canvasRelease or outsideRelease turns
 * what state_ still holds into calls on edits_. selectionRect() supplies both the final cells of a
 * rectangle and the size that reportDragSize() sends to window_, so the two agree.
 */
#include <algorithm>

#include "canvas/geometry/cell_outline.hpp"
#include "canvas/input/canvas_gestures.hpp"

namespace zek {

void CanvasGestures::release(const PointerEvent& e) {
  state_.mods = e.mods;
  // A middle release leaves the running gesture untouched.
  if (e.button == PointerButton::Middle) return;
  if (e.button == PointerButton::Right) {
    // The right button ends only a stroke that it drew; a left stroke goes on.
    if (state_.rightStroke && state_.stroke) endStroke();
    return;
  }
  // These come before the canvas test because windowTrack has kept their ends on the canvas, so a
  // release outside commits them too.
  if (state_.shape) return commitShape();
  if (state_.gradient) return commitGradient();
  if (onCanvas(e.x, e.y))
    canvasRelease(e);
  else
    outsideRelease(e);
}

void CanvasGestures::canvasRelease(const PointerEvent& e) {
  const PixelPoint cell = cellOf(e.x, e.y);
  if (state_.sliceDrag) {
    const SliceDrag drag = *state_.sliceDrag;
    state_.sliceDrag.reset();
    // A press that never moved 4 px creates no slice. Resize and move drags need no commit, since
    // sliceMove has already applied each step.
    if (drag.kind == SliceDrag::Kind::Create && drag.moved && state_.sliceDraft)
      edits_->createSlice(*state_.sliceDraft);
    state_.sliceDraft.reset();
  }
  state_.axisDrag = false;
  if (state_.wand) {
    const WandPress w = *state_.wand;
    state_.wand.reset();
    // A drag commits the preview it has shown. A plain click selects only when released on the
    // pressed cell; released on another cell, it does nothing.
    if (w.dragging)
      edits_->commitSimilarPreview();
    else if (cell == w.cell)
      edits_->selectSimilar(w.cell.x, w.cell.y, w.mode);
  }
  if (state_.armedMove) {
    state_.armedMove.reset();
    state_.moving = false;
  }
  // Still armed means the pointer never left the pressed cell, so this was a click, and it clears
  // the selection.
  if (state_.armedSelectionMove) {
    state_.armedSelectionMove.reset();
    edits_->clearSelection();
  }
  if (state_.floatingOffset) {
    state_.floatingOffset.reset();
    state_.moving = false;
  }
  if (state_.selection) finishSelectionDraft();
  state_.pick = false;
  if (state_.stroke) endStroke();
}

void CanvasGestures::outsideRelease(const PointerEvent&) {
  if (state_.stroke && scene_->tile) endStroke();
  if (state_.selection) finishSelectionDraft();
  if (state_.floatingOffset) {
    state_.floatingOffset.reset();
    state_.moving = false;
  }
  state_.pick = false;
}

void CanvasGestures::commitShape() {
  // Copied before the reset, so state_ holds no shape while drawShape runs.
  const ShapeDraft s = *state_.shape;
  state_.shape.reset();
  const auto shape = shapeOfTool(tool_);
  const SnappedLine g =
      lineGeometry(shape ? *shape : "line", s.anchor, s.cursor, s.constrain, s.fromCenter);
  edits_->drawShape(g.corners.x0, g.corners.y0, g.corners.x1, g.corners.y1, g.pattern);
}

void CanvasGestures::commitGradient() {
  const LineDraft g = *state_.gradient;
  state_.gradient.reset();
  const ShapeCorners c = constrainDrag("line", g.anchor, g.cursor, {g.constrain, false});
  // A gradient needs two different ends; a click without a drag draws nothing.
  if (c.x0 != c.x1 || c.y0 != c.y1) edits_->drawGradient(c.x0, c.y0, c.x1, c.y1);
}

std::optional<ShapeCorners> CanvasGestures::selectionRect() const {
  if (!state_.selection || state_.selection->lasso) return std::nullopt;
  const SelectionDraft& s = *state_.selection;
  const ShapeCorners c = constrainDrag("rect", s.start, s.current, {s.constrain, s.fromCenter});
  // Constraining can push corners off the canvas, so the inclusive rectangle is clipped. On a
  // width of 16, corners -2 and 5 give 0 to 5, while 18 and 20 give 18 to 15, which is empty and
  // returns none.
  const int x0 = std::max(0, std::min(c.x0, c.x1));
  const int x1 = std::min(scene_->width - 1, std::max(c.x0, c.x1));
  const int y0 = std::max(0, std::min(c.y0, c.y1));
  const int y1 = std::min(scene_->height - 1, std::max(c.y0, c.y1));
  if (x0 > x1 || y0 > y1) return std::nullopt;
  return ShapeCorners{x0, y0, x1, y1};
}

// Needs a draft in state_. An empty draft still goes through combineSelection with its mode, so
// the mode decides what no cells mean.
void CanvasGestures::finishSelectionDraft() {
  Selection cells;
  if (state_.selection->lasso) {
    for (const PixelPoint& p :
         lassoCells(state_.selection->points, scene_->width, scene_->height, d_))
      cells.add(p.x, p.y);
  } else if (const auto r = selectionRect()) {
    for (int y = r->y0; y <= r->y1; ++y)
      for (int x = r->x0; x <= r->x1; ++x) cells.add(x, y);
  }
  const SelectionMode mode = state_.selection->mode;
  // The mode is read before this reset, and the reset comes before reportDragSize so that it
  // reports no size.
  state_.selection.reset();
  reportDragSize();
  edits_->setSelection(combineSelection(scene_->selection, cells, mode));
}

// The draft's size on every change of width or height, none when it ends.
void CanvasGestures::reportDragSize() {
  std::optional<std::pair<int, int>> size;
  if (state_.selection && !state_.selection->lasso) {
    // Both corners count, hence the + 1: cells 3 to 7 are 5 wide.
    if (const auto r = selectionRect()) size = std::pair(r->x1 - r->x0 + 1, r->y1 - r->y0 + 1);
  } else if (state_.selection && !state_.selection->points.empty()) {
    // The bounds start inverted, so the first point sets them all. A lasso point on the far edge
    // falls one cell past the canvas, and clampCell brings it back.
    int x0 = scene_->width, y0 = scene_->height, x1 = -1, y1 = -1;
    for (const auto& [px, py] : state_.selection->points) {
      const PixelPoint c = clampCell(cellOf(px, py));
      x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x),
      y1 = std::max(y1, c.y);
    }
    size = std::pair(x1 - x0 + 1, y1 - y0 + 1);
  }
  // Moves that leave the size unchanged send nothing to the window.
  if (size == state_.lastDragSize) return;
  state_.lastDragSize = size;
  window_->selectionDragSize(size ? std::optional(PixelPoint{size->first, size->second})
                                  : std::nullopt);
}

// Returns true only when the key ended a draft or a slice drag. Modifier changes are taken on
// press and release alike, so a draft reshapes without a pointer move.
bool CanvasGestures::key(std::string_view name, bool down, const Modifiers& mods) {
  const bool tracks = isSelectionTool(tool_) || tool_ == "move" || tool_ == "pen" ||
                      tool_ == "eraser" || tool_ == "fill" || tool_ == "gradient" ||
                      (scene_ && scene_->floating);
  state_.mods = tracks ? mods : Modifiers{};
  if (state_.shape) {
    state_.shape->constrain = mods.shift;
    state_.shape->fromCenter = mods.alt;
  }
  if (state_.polyline) state_.polyline->constrain = mods.shift;
  if (state_.gradient) state_.gradient->constrain = mods.shift;
  if (state_.selection && !state_.selection->lasso) {
    state_.selection->constrain = mods.shift;
    state_.selection->fromCenter = mods.alt;
    reportDragSize();
  }
  if (!down) return false;
  if (name == "Escape") {
    if (state_.shape || state_.polyline || state_.gradient) {
      state_.shape.reset();
      state_.polyline.reset();
      state_.gradient.reset();
      return true;
    }
    if (state_.sliceDrag) {
      const SliceDrag drag = *state_.sliceDrag;
      state_.sliceDrag.reset();
      state_.sliceDraft.reset();
      // Resizing and moving change the slice during the drag, so cancelling writes the starting
      // rectangle back. A slice being created was only a draft.
      if (drag.kind != SliceDrag::Kind::Create) edits_->updateSlice(drag.id, drag.start);
      return true;
    }
  }
  if (name == "Enter" && state_.polyline) {
    state_.polyline.reset();
    return true;
  }
  return false;
}

}  // namespace zek
