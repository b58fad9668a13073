#pragma once
// Which pointer shape the canvas shows: a plain decision over the tool, the gesture state and
// the modifiers. The widget turns the answer into a cursor.
#include <string_view>

#include "canvas/input/gesture_state.hpp"
#include "canvas/view/canvas_scene.hpp"

namespace zek {

enum class CanvasCursor {
  Default,
  Crosshair,
  Move,
  Copy,
  Cell,
  Eyedropper,
  EraserDot,
  SelectAdd,
  SelectSubtract,
  SelectIntersect,
  ZoomIn,
  ZoomOut,
  Grab,
  Grabbing,
  ResizeNwse,
  ResizeNesw,
  ResizeNs,
  ResizeEw,
};

CanvasCursor sliceHandleCursor(std::string_view handle);

// The cursor over the canvas.
CanvasCursor canvasCursor(const CanvasScene& scene, const GestureState& gesture);

// The navigation overlay's cursor in its mode ("pan", "zoom" or "loupe").
CanvasCursor navigationCursor(std::string_view mode, bool panning, bool alt);

}  // namespace zek
