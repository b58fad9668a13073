/*
 * Decides the pointer shape by a chain of early returns, so the order of the tests is the
 * priority. The slice tool is settled first and alone, then axis dragging and floating content
 * override whatever other tool is current, and only then do the tools have their say. Nothing is
 * stored: the same scene and gesture state give the same answer.
 */
#include "canvas/cursors/cursor_rules.hpp"

#include "canvas/input/canvas_gestures.hpp"

namespace zek {

// Opposite handles share a shape; "e", "w" and any unknown name get the horizontal one.
CanvasCursor sliceHandleCursor(std::string_view handle) {
  if (handle == "nw" || handle == "se") return CanvasCursor::ResizeNwse;
  if (handle == "ne" || handle == "sw") return CanvasCursor::ResizeNesw;
  if (handle == "n" || handle == "s") return CanvasCursor::ResizeNs;
  return CanvasCursor::ResizeEw;
}

namespace {

CanvasCursor selectionCursor(SelectionMode mode) {
  switch (mode) {
    case SelectionMode::Add:
      return CanvasCursor::SelectAdd;
    case SelectionMode::Subtract:
      return CanvasCursor::SelectSubtract;
    case SelectionMode::Intersect:
      return CanvasCursor::SelectIntersect;
    case SelectionMode::New:
      break;
  }
  return CanvasCursor::Crosshair;
}

bool hoverInside(const GestureState& g, const Slice& s) {
  return g.hover && sliceHolds(s, *g.hover);
}

}  // namespace

CanvasCursor canvasCursor(const CanvasScene& scene, const GestureState& g) {
  const std::string& tool = scene.currentTool;
  // Shift rules copying out even with command and alt held.
  const bool copyMods = g.mods.command && g.mods.alt && !g.mods.shift;
  if (tool == "slice") {
    // A running drag goes before hovering, so the shape holds while the pointer strays off the
    // handle.
    if (g.sliceDrag && g.sliceDrag->kind == SliceDrag::Kind::Resize)
      return sliceHandleCursor(g.sliceDrag->handle);
    if (g.sliceDrag && g.sliceDrag->kind == SliceDrag::Kind::Move) return CanvasCursor::Move;
    if (g.hoveredHandle) return sliceHandleCursor(*g.hoveredHandle);
    for (const Slice& s : scene.slices)
      if (hoverInside(g, s)) return CanvasCursor::Move;
    return CanvasCursor::Crosshair;
  }
  if (g.axisHover || g.axisDrag) return CanvasCursor::Move;
  if (const auto& f = scene.floating) {
    // The far edges are outside: x = 10 with width 4 covers 10 to 13.
    const bool over = g.hover && g.hover->x >= f->x && g.hover->x < f->x + f->width &&
                      g.hover->y >= f->y && g.hover->y < f->y + f->height;
    return copyMods && over ? CanvasCursor::Copy : CanvasCursor::Move;
  }
  if (tool == "move") return copyMods ? CanvasCursor::Copy : CanvasCursor::Move;
  if (isSelectionTool(tool)) {
    const auto modifierMode = modifierSelectionMode(g.mods);
    // Only an idle, plain selection tool offers to move the selection under the pointer. The copy
    // modifiers are tested before the modifier mode, so they win if they also name one.
    if (!g.selection && scene.selectionMode == SelectionMode::New && tool != "select-wand" &&
        g.hover && scene.selection && scene.selection->contains(g.hover->x, g.hover->y)) {
      if (copyMods) return CanvasCursor::Copy;
      if (!modifierMode) return CanvasCursor::Move;
    }
    // A gesture under way keeps the mode it carries, whatever the modifiers are now.
    if (g.selection) return selectionCursor(g.selection->mode);
    return selectionCursor(modifierMode.value_or(scene.selectionMode));
  }
  // Alt does not change the shape in the middle of a stroke.
  if (picksWithAlt(tool) && !g.stroke && (g.pick || g.mods.alt)) return CanvasCursor::Eyedropper;
  if (tool == "eyedropper") return CanvasCursor::Eyedropper;
  if (tool == "eraser") return CanvasCursor::EraserDot;
  if (tool == "fill") return CanvasCursor::Cell;
  if (isOverlayTool(tool)) return CanvasCursor::Default;
  return CanvasCursor::Crosshair;
}

CanvasCursor navigationCursor(std::string_view mode, bool panning, bool alt) {
  // Any mode but "pan" counts as zooming.
  if (mode == "pan") return panning ? CanvasCursor::Grabbing : CanvasCursor::Grab;
  return alt ? CanvasCursor::ZoomOut : CanvasCursor::ZoomIn;
}

}  // namespace zek
