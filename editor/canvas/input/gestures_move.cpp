/*
 * Routes pointer moves to the gesture held in the shared state_, sending edits to edits_ and hover
 * changes to window_. move() first drops what must not outlive leaving the canvas, then updates
 * the line drafts, then goes on to canvasMove or outsideMove; hover() keeps only the hovered cell
 * current. canvasMove gives the event to the first gesture that matches, so the order of its tests
 * is the priority among gestures.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/input/canvas_gestures.hpp"
#include "core/util/rounding.hpp"

namespace zek {

void CanvasGestures::move(const PointerEvent& e) {
  state_.mods = e.mods;
  const bool inside = onCanvas(e.x, e.y);
  // Runs only on the step from inside to outside, and before outsideMove, which therefore sees
  // just the gestures that survive leaving.
  if (state_.inside && !inside) leaveCanvas();
  state_.inside = inside;
  windowTrack(e);
  if (inside)
    canvasMove(e);
  else
    outsideMove(e);
}

void CanvasGestures::hover(const PointerEvent& e) {
  const bool inside = onCanvas(e.x, e.y);
  if (state_.inside && !inside) leaveCanvas();
  state_.inside = inside;
  if (!inside) return;
  const PixelPoint cell = cellOf(e.x, e.y);
  if (!state_.hover || !(*state_.hover == cell)) {
    state_.hover = cell;
    window_->hoverPixel(std::optional(cell));
  }
}

void CanvasGestures::leaveWidget() {
  if (state_.inside) leaveCanvas();
  state_.inside = false;
}

// The line drafts follow the pointer over the whole window.
void CanvasGestures::windowTrack(const PointerEvent& e) {
  // Clamping keeps a draft's end on the canvas while the pointer is beyond it, so a release out
  // there still has a usable end.
  const PixelPoint cell = clampCell(cellOf(e.x, e.y));
  if (state_.shape) {
    state_.shape->cursor = cell;
    state_.shape->constrain = e.mods.shift;
    state_.shape->fromCenter = e.mods.alt;
  }
  if (state_.polyline) {
    state_.polyline->cursor = cell;
    state_.polyline->constrain = e.mods.shift;
  }
  if (state_.gradient) {
    state_.gradient->cursor = cell;
    state_.gradient->constrain = e.mods.shift;
  }
}

void CanvasGestures::canvasMove(const PointerEvent& e) {
  const PixelPoint cell = cellOf(e.x, e.y);
  // Axis, slice and wand drags return before the hover update below, so the hovered cell stands
  // still while they run.
  if (state_.axisDrag) return axisMove(e.x, e.y);
  if (state_.sliceDrag) return sliceMove(e, cell);
  if (state_.wand) {
    WandPress& w = *state_.wand;
    const double dist = std::hypot(e.x - w.x, e.y - w.y);
    if (dist >= 4) w.dragging = true;
    // The first 4 px only start the drag, and the value counts from there: a pointer 10 px from
    // the press passes 6.
    if (w.dragging) edits_->previewSimilar(w.cell.x, w.cell.y, w.mode, roundHalfUp(dist - 4));
    return;
  }
  if (tool_ == "slice") {
    // Reset on each move, then set again only from the selected slice, the one slice whose handles
    // are tested.
    state_.hoveredHandle.reset();
    for (const Slice& s : scene_->slices)
      if (scene_->selectedSliceId && s.id == *scene_->selectedSliceId)
        state_.hoveredHandle = sliceHandleAt(s, d_, e.x, e.y);
  }
  state_.axisHover = nearAxis(e.x, e.y);
  if (!state_.hover || !(*state_.hover == cell)) {
    state_.hover = cell;
    window_->hoverPixel(std::optional(cell));
  }
  if (state_.armedMove) {
    const ArmedMove a = *state_.armedMove;
    // Both tests must pass: 4 px keeps a shaky click at low zoom from becoming a move, and the
    // cell test stops a drag that has not yet left its cell at high zoom.
    if ((std::abs(e.x - a.x) >= 4 || std::abs(e.y - a.y) >= 4) && !(cell == a.cell)) {
      state_.armedMove.reset();
      const auto topLeft = edits_->beginMove(a.cell.x, a.cell.y, false, std::nullopt);
      if (!topLeft) {
        state_.moving = false;
        return;
      }
      // The next line dereferences floatingOffset, so startFloatingDrag has to have set it by
      // then.
      startFloatingDrag(a.cell, *topLeft);
      edits_->moveFloating(cell.x - state_.floatingOffset->x, cell.y - state_.floatingOffset->y);
    }
    return;
  }
  if (state_.armedSelectionMove) {
    const ArmedSelectionMove a = *state_.armedSelectionMove;
    // This drag needs no pixel distance; the first change of cell starts it.
    if (cell == a.cell) return;
    state_.armedSelectionMove.reset();
    // The selection may have changed since the press, so the pressed cell must still belong to it.
    // The drag is already disarmed here and ends without an edit.
    if (!scene_->selection || !scene_->selection->contains(a.cell.x, a.cell.y)) return;
    const std::optional<PixelPoint> topLeft =
        a.copy ? edits_->beginCopyDrag() : edits_->beginMove(a.cell.x, a.cell.y, false, false);
    if (!topLeft) return;
    startFloatingDrag(a.cell, *topLeft);
    edits_->moveFloating(cell.x - state_.floatingOffset->x, cell.y - state_.floatingOffset->y);
    return;
  }
  if (state_.shape) return;
  // The offset is the grabbed cell's place within the floating piece. With offset (3, 2) and the
  // pointer on cell (10, 10), the top-left goes to (7, 8).
  if (state_.floatingOffset)
    return edits_->moveFloating(cell.x - state_.floatingOffset->x,
                                cell.y - state_.floatingOffset->y);
  if (state_.selection) return trackSelectionDraft(e);
  if (state_.pick) return edits_->pickColor(cell.x, cell.y);
  if (state_.stroke) edits_->drawPixel(cell.x, cell.y, state_.rightStroke, e.mods.alt);
}

// Moves outside the canvas while a gesture tracks the window.
void CanvasGestures::outsideMove(const PointerEvent& e) {
  const PixelPoint cell = cellOf(e.x, e.y);
  // With tiling on, a stroke goes on past the edge, and the cell is passed unclamped.
  if (state_.stroke && scene_->tile) {
    edits_->drawPixel(cell.x, cell.y, state_.rightStroke, e.mods.alt);
    return;
  }
  if (state_.selection) return trackSelectionDraft(e);
  if (state_.floatingOffset)
    edits_->moveFloating(cell.x - state_.floatingOffset->x, cell.y - state_.floatingOffset->y);
}

// A rectangle takes the clamped cell, a lasso the clamped point.
void CanvasGestures::trackSelectionDraft(const PointerEvent& e) {
  SelectionDraft& s = *state_.selection;
  if (s.lasso)
    s.points.emplace_back(std::clamp(e.x, 0.0, double(scene_->width) * d_),
                          std::clamp(e.y, 0.0, double(scene_->height) * d_));
  else
    s.current = clampCell(cellOf(e.x, e.y));
  reportDragSize();
}

// Cancels slice, axis, armed and wand gestures, whose moves are handled on the canvas alone.
// Shape, floating and selection drafts and a tiled stroke stay, because they go on outside.
void CanvasGestures::leaveCanvas() {
  if (state_.hover) {
    state_.hover.reset();
    window_->hoverPixel(std::optional<PixelPoint>());
  }
  state_.sliceDrag.reset();
  state_.sliceDraft.reset();
  state_.axisDrag = false;
  state_.axisHover = false;
  if (state_.shape) return;
  if (state_.armedMove || state_.armedSelectionMove) {
    state_.armedMove.reset();
    state_.armedSelectionMove.reset();
    state_.moving = false;
  }
  if (state_.wand) {
    // A preview exists only once canvasMove has marked the wand as dragging, so a mere press has
    // nothing to cancel.
    if (state_.wand->dragging) edits_->cancelSimilarPreview();
    state_.wand.reset();
  }
  if (state_.floatingOffset || state_.selection) return;
  // Without tiling the stroke ends at the edge, so coming back with the button still held does not
  // resume it.
  if (state_.stroke && !scene_->tile) endStroke();
}

void CanvasGestures::endStroke() {
  state_.stroke = false;
  state_.rightStroke = false;
  edits_->endStroke();
}

}  // namespace zek
