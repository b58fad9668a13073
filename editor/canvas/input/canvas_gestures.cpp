/*
 * Turns pointer presses into drafts kept in state_ or into calls on the bound edits and window.
 * setContext has to run before any press, because the scene and look are held as plain pointers
 * and read without a check. A press goes first to windowPress, which may use it up, then to
 * canvasPress or stagePress by where the point lies. In canvasPress the first matching case
 * returns, so the order of the cases decides which gesture wins.
 */
#include "canvas/input/canvas_gestures.hpp"

#include <algorithm>
#include <cmath>

#include "core/symmetry/symmetry.hpp"
#include "core/util/rounding.hpp"

namespace zek {

CanvasGestures::CanvasGestures() : edits_(&ignoredCanvasEdits()), window_(&ignoredCanvasWindow()) {}

// Both arguments must outlive the events that follow, since just their addresses are kept. The
// pixel size is held at 1 or more because cellOf divides by it.
void CanvasGestures::setContext(const CanvasScene& scene, const CanvasLook& look, int pixelSize) {
  scene_ = &scene;
  look_ = &look;
  d_ = std::max(1, pixelSize);
  if (scene.currentTool != tool_) {
    const std::string previous = tool_;
    tool_ = scene.currentTool;
    dropToolDrafts(previous);
  }
}

// Pending text is dropped without being stamped. Polyline segments already clicked stay, since
// each was drawn on its own press.
void CanvasGestures::dropToolDrafts(const std::string& previous) {
  if (isShapeTool(previous)) state_.shape.reset();
  if (previous == "polyline") state_.polyline.reset();
  if (previous == "gradient") state_.gradient.reset();
  if (previous == "text") state_.pendingText.reset();
}

// Floor, not a plain cast: at 16 points a pixel, x = -1 gives cell -1, where a cast would give 0
// and count a point left of the canvas as its first column.
PixelPoint CanvasGestures::cellOf(double x, double y) const {
  return {static_cast<int>(std::floor(x / d_)), static_cast<int>(std::floor(y / d_))};
}

// The inner max keeps the upper bound from falling below 0 on an empty size, which std::clamp does
// not allow.
PixelPoint CanvasGestures::clampCell(PixelPoint c) const {
  return {std::clamp(c.x, 0, std::max(0, scene_->width - 1)),
          std::clamp(c.y, 0, std::max(0, scene_->height - 1))};
}

bool CanvasGestures::onCanvas(double x, double y) const {
  return x >= 0 && y >= 0 && x < double(scene_->width) * d_ && y < double(scene_->height) * d_;
}

bool CanvasGestures::floatingContains(PixelPoint c) const {
  const auto& f = scene_->floating;
  return f && c.x >= f->x && c.x < f->x + f->width && c.y >= f->y && c.y < f->y + f->height;
}

SnappedLine CanvasGestures::lineGeometry(std::string_view shape, PixelPoint anchor,
                                         PixelPoint cursor, bool constrain, bool fromCenter) const {
  IsoSnapOptions snap = look_->isoSnap;
  snap.on = scene_->isoSnap;
  return snappedLineGeometry(shape, anchor, cursor, {constrain, fromCenter}, snap);
}

// Measures the distance to the endless line through the guide's ends, as a cross product over the
// length. The reach is 6 canvas points at any zoom: with a vertical guide at x = 256, a press at
// 250 hits and one at 249 misses. Zero-length guides are skipped, as they would divide by zero.
bool CanvasGestures::nearAxis(double x, double y) const {
  if (!scene_->symmetry) return false;
  for (const SymmetryGuide& g : symmetryGuides(*scene_->symmetry, scene_->width, scene_->height)) {
    if (g.derived) continue;
    const double x0 = g.x0 * d_, y0 = g.y0 * d_, x1 = g.x1 * d_, y1 = g.y1 * d_;
    const double len = std::hypot(x1 - x0, y1 - y0);
    if (len == 0) continue;
    const double dist = std::abs((x1 - x0) * (y0 - y) - (x0 - x) * (y1 - y0)) / len;
    if (dist <= 6) return true;
  }
  return false;
}

// Works in half pixels, so the width and height themselves name the canvas's middle, which Shift
// snaps to. Otherwise, at 16 points a pixel, x = 40 gives 5, that is 2.5 pixels.
void CanvasGestures::axisMove(double x, double y) {
  if (state_.mods.shift) {
    edits_->moveSymmetryCenter(double(scene_->width), double(scene_->height));
    return;
  }
  edits_->moveSymmetryCenter(roundHalfUp(2 * x / d_), roundHalfUp(2 * y / d_));
}

// Keeps where inside the floating pixels they were grabbed: cell (10, 8) on a top-left of (7, 7)
// gives (3, 1).
void CanvasGestures::startFloatingDrag(PixelPoint cell, PixelPoint topLeft) {
  state_.floatingOffset = PixelPoint{cell.x - topLeft.x, cell.y - topLeft.y};
  state_.moving = true;
}

void CanvasGestures::press(const PointerEvent& e) {
  // Stored before anything else, because axisMove reads the modifiers from the state and not from
  // the event.
  state_.mods = e.mods;
  if (windowPress(e)) return;
  if (onCanvas(e.x, e.y)) {
    state_.inside = true;
    canvasPress(e);
  } else {
    stagePress(e);
  }
}

// The window-wide listeners of the line drafts see presses before the canvas does.
bool CanvasGestures::windowPress(const PointerEvent& e) {
  if (e.button != PointerButton::Right) return false;
  if (state_.shape || state_.polyline || state_.gradient) {
    state_.shape.reset();
    state_.polyline.reset();
    state_.gradient.reset();
    state_.suppressMenu = true;
    return true;
  }
  return false;
}

// A press on the stage around the canvas: the commit shield's rules, then the screen sampler.
void CanvasGestures::stagePress(const PointerEvent& e) {
  if (e.button != PointerButton::Left) return;
  if (scene_->floating) {
    // The cell is left unclamped, so floating pixels that hang over the canvas's edge can be
    // grabbed out here too.
    const PixelPoint cell = cellOf(e.x, e.y);
    if (floatingContains(cell))
      startFloatingDrag(cell, {scene_->floating->x, scene_->floating->y});
    else
      edits_->commitFloating();
    return;
  }
  if (tool_ == "move" && scene_->moveArmed) {
    edits_->disarmMoveTarget();
    return;
  }
  if (tool_ == "eyedropper") window_->sampleScreen();
}

void CanvasGestures::canvasPress(const PointerEvent& e) {
  const PixelPoint cell = cellOf(e.x, e.y);
  const Modifiers& m = e.mods;
  const bool copyMods = m.command && m.alt && !m.shift;
  // Stands before the left-button test below, which would drop it. While pixels float, the right
  // button is left to their commit and cancel menu.
  if (e.button == PointerButton::Right && tool_ == "pen" && scene_->penRightClick != "menu" &&
      !m.shift && !scene_->floating) {
    if (scene_->penRightClick == "eyedropper") {
      edits_->pickColor(cell.x, cell.y);
    } else {
      state_.stroke = true;
      state_.rightStroke = true;
      edits_->startStroke();
      edits_->drawPixel(cell.x, cell.y, true, false);
    }
    return;
  }
  if (e.button != PointerButton::Left || isOverlayTool(tool_)) return;
  if (const auto& f = scene_->floating) {
    if (floatingContains(cell)) {
      // The floating pixels are committed before the copy is lifted. If nothing lifts, no drag
      // starts but the commit stands.
      if (copyMods) {
        edits_->commitFloating();
        if (auto topLeft = edits_->beginCopyDrag()) startFloatingDrag(cell, *topLeft);
      } else {
        startFloatingDrag(cell, {f->x, f->y});
      }
    } else {
      edits_->commitFloating();
    }
    return;
  }
  if (tool_ == "slice") return slicePress(e, cell);
  // Comes after the slice tool, which ignores the axes, and before the selecting and drawing
  // tools, so a press close to an axis drags it instead of drawing.
  if (nearAxis(e.x, e.y)) {
    state_.axisDrag = true;
    axisMove(e.x, e.y);
    return;
  }
  const SelectionMode mode = modifierSelectionMode(m).value_or(scene_->selectionMode);
  if (tool_ == "select-wand") {
    state_.wand = WandPress{cell, mode, e.x, e.y, false};
    return;
  }
  if (tool_ == "select-rect" || tool_ == "select-lasso") {
    const bool selected = scene_->selection && scene_->selection->contains(cell.x, cell.y);
    // Shift or Alt alone starts a new draft even inside the selection, so that it can add or
    // subtract. The copy modifiers include Alt and need their own test to get past that rule.
    if (selected && scene_->selectionMode == SelectionMode::New &&
        (copyMods || !modifierSelectionMode(m))) {
      state_.armedSelectionMove = ArmedSelectionMove{cell, copyMods};
      return;
    }
    SelectionDraft draft;
    draft.mode = mode;
    draft.lasso = tool_ == "select-lasso";
    draft.start = draft.current = cell;
    if (draft.lasso)
      draft.points.emplace_back(std::clamp(e.x, 0.0, double(scene_->width) * d_),
                                std::clamp(e.y, 0.0, double(scene_->height) * d_));
    state_.selection = draft;
    reportDragSize();
    return;
  }
  if (tool_ == "move") {
    if (copyMods) {
      if (auto topLeft = edits_->beginCopyDrag()) startFloatingDrag(cell, *topLeft);
      return;
    }
    // An existing selection is moved without asking for a target; the call is made only when there
    // is none, and a refusal arms nothing.
    if (!scene_->selection && !edits_->armMoveTarget(cell.x, cell.y, m.command)) return;
    state_.armedMove = ArmedMove{cell, e.x, e.y};
    state_.moving = true;
    return;
  }
  // Tested before the shape tools, which read Alt as drawing from the centre.
  if (picksWithAlt(tool_) && m.alt) {
    state_.pick = true;
    edits_->pickColor(cell.x, cell.y);
    return;
  }
  if (isShapeTool(tool_)) {
    state_.shape = ShapeDraft{cell, cell, m.shift, m.alt};
    return;
  }
  if (tool_ == "gradient") {
    state_.gradient = LineDraft{cell, cell, m.shift};
    return;
  }
  if (tool_ == "polyline") {
    const PixelPoint p = clampCell(cell);
    if (!state_.polyline) {
      state_.polyline = LineDraft{p, p, m.shift};
      return;
    }
    const SnappedLine g = lineGeometry("line", state_.polyline->anchor, p, m.shift, false);
    const PixelPoint end{g.corners.x1, g.corners.y1};
    // A press that lands back on the anchor ends the chain. With no snapping, presses at (4, 4)
    // and (9, 4) draw one segment, and another at (9, 4) finishes.
    if (end == state_.polyline->anchor) {
      state_.polyline.reset();
      return;
    }
    edits_->drawShape(g.corners.x0, g.corners.y0, g.corners.x1, g.corners.y1, g.pattern);
    // The next segment starts at the snapped end, not at the pressed cell, so the segments join.
    state_.polyline = LineDraft{end, p, m.shift};
    return;
  }
  if (tool_ == "text") {
    // A draft waiting elsewhere is stamped before the text box moves to the new cell.
    if (state_.pendingText) stampPendingText();
    state_.pendingText = cell;
    return;
  }
  if (tool_ == "fill") return edits_->fill(cell.x, cell.y);
  if (tool_ == "eyedropper") return edits_->pickColor(cell.x, cell.y);
  if (tool_ != "pen" && tool_ != "eraser") return;
  state_.stroke = true;
  state_.rightStroke = false;
  edits_->startStroke();
  // The first pixel is drawn on the press itself, so a click without a move still leaves a mark.
  edits_->drawPixel(cell.x, cell.y, false, m.alt);
}

// Leaves the pending cell set; closePendingText clears it.
void CanvasGestures::stampPendingText() {
  if (state_.pendingText) edits_->stampText(state_.pendingText->x, state_.pendingText->y);
}

void CanvasGestures::doubleClick(const PointerEvent& e) {
  if (nearAxis(e.x, e.y)) edits_->resetSymmetryCenter();
}

bool CanvasGestures::takeSuppressMenu() {
  const bool was = state_.suppressMenu;
  state_.suppressMenu = false;
  return was;
}

}  // namespace zek
