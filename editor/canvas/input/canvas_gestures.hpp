#pragma once
// The input side of the canvas as plain rules: pointer presses, moves, releases and keys in
// canvas points become drafts and calls on what the canvas changes (`CanvasEdits`) and asks
// of the window (`CanvasWindow`). The widget only converts its events and
// forwards them; moves and releases outside the canvas (the widget keeps the pointer while a
// button is held) are handled as the window-wide tracking of the gesture in progress.
#include <optional>
#include <string>
#include <string_view>

#include "canvas/input/canvas_edits.hpp"
#include "canvas/input/canvas_window.hpp"
#include "canvas/input/gesture_state.hpp"
#include "canvas/view/canvas_scene.hpp"
#include "core/tools/shape_tools.hpp"

namespace zek {

// Shift and Alt together "intersect", Shift "add", Alt "subtract", neither none.
std::optional<SelectionMode> modifierSelectionMode(const Modifiers& mods);

bool isSelectionTool(std::string_view tool);
bool isOverlayTool(std::string_view tool);
bool picksWithAlt(std::string_view tool);

// True when the cell lies inside the slice.
bool sliceHolds(const Slice& slice, PixelPoint cell);
// The handles of a slice in canvas points, in hit order.
struct SliceHandle {
  std::string name;
  double x = 0, y = 0;
};
std::vector<SliceHandle> sliceHandlePoints(const Slice& slice, int pixelSize);
// The first handle within 7 screen pixels on both axes.
std::optional<std::string> sliceHandleAt(const Slice& slice, int pixelSize, double x, double y);
// The slice's rectangle with the handle's sides moved to the cell, normalised; a side that
// would leave it wider or taller than an int holds is the far one, pulled in.
Rect resizeSliceRect(const Rect& start, std::string_view handle, PixelPoint cell);
Rect rectFromCorners(PixelPoint a, PixelPoint b);

class CanvasGestures {
 public:
  // Until bound, the gestures change nothing and ask nothing.
  CanvasGestures();
  CanvasGestures(CanvasEdits& edits, CanvasWindow& window) : edits_(&edits), window_(&window) {}
  void bind(CanvasEdits& edits, CanvasWindow& window) { edits_ = &edits, window_ = &window; }

  // The scene and zoom the next events are read against; a tool change drops the drafts of
  // the tool left.
  void setContext(const CanvasScene& scene, const CanvasLook& look, int pixelSize);

  void press(const PointerEvent& event);
  void move(const PointerEvent& event);
  void release(const PointerEvent& event);
  void doubleClick(const PointerEvent& event);
  // The pointer left the widget.
  void leaveWidget();
  // The pointer moved while the view navigates (the hand or zoom tool, or Space held): nothing
  // but the cell under it is followed.
  void hover(const PointerEvent& event);
  // A key press or release (the keymap's key names: "Escape", "Enter", "Shift", "Alt", …) with the
  // modifiers after it; true when the key goes no further.
  bool key(std::string_view name, bool down, const Modifiers& mods);

  // The text box: Return stamps and closes, Escape closes.
  void stampPendingText();
  void closePendingText() { state_.pendingText.reset(); }
  // Whether the next context menu is swallowed (clears the flag).
  bool takeSuppressMenu();

  const GestureState& state() const { return state_; }
  // The snapped line geometry of a shape or polyline draft, as previewed and committed.
  SnappedLine lineGeometry(std::string_view shape, PixelPoint anchor, PixelPoint cursor,
                           bool constrain, bool fromCenter) const;
  // The clamped rectangle of a rectangle selection draft: x0, y0, x1, y1 inclusive.
  std::optional<ShapeCorners> selectionRect() const;
  bool nearAxis(double x, double y) const;
  PixelPoint cellOf(double x, double y) const;
  PixelPoint clampCell(PixelPoint cell) const;
  bool onCanvas(double x, double y) const;
  bool floatingContains(PixelPoint cell) const;

 private:
  // press rules
  bool windowPress(const PointerEvent& e);
  void canvasPress(const PointerEvent& e);
  void stagePress(const PointerEvent& e);
  void slicePress(const PointerEvent& e, PixelPoint cell);
  void axisMove(double x, double y);
  void startFloatingDrag(PixelPoint cell, PixelPoint topLeft);
  // move rules
  void windowTrack(const PointerEvent& e);
  void canvasMove(const PointerEvent& e);
  void outsideMove(const PointerEvent& e);
  void sliceMove(const PointerEvent& e, PixelPoint cell);
  void trackSelectionDraft(const PointerEvent& e);
  void leaveCanvas();
  // release rules
  void canvasRelease(const PointerEvent& e);
  void outsideRelease(const PointerEvent& e);
  void commitShape();
  void commitGradient();
  void finishSelectionDraft();
  void reportDragSize();
  void endStroke();
  void dropToolDrafts(const std::string& previous);

  CanvasEdits* edits_;
  CanvasWindow* window_;
  const CanvasScene* scene_ = nullptr;
  const CanvasLook* look_ = nullptr;
  int d_ = 16;
  std::string tool_;
  GestureState state_;
};

}  // namespace zek
