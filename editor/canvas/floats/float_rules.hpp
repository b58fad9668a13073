#pragma once
// The arithmetic of the windows floating over the canvas area, without widgets: the picture's
// size as the window shows it, the frame's handles and what dragging them does to the zoom,
// where a window may be moved, which picture pixel lies under a point, and the description of
// a turned or mirrored view.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/view/float_window_store.hpp"

namespace zek {

// Copies of the document side by side in a tiled view: 3 on each axis the document wraps.
struct TileRepeat {
  int x = 1, y = 1;
};
// The tile mode ("x", "y", "both" or none) and the float's tiled choice (none: on).
TileRepeat tileRepeat(const std::optional<std::string>& tileMode, std::optional<bool> tiled);

struct FloatSize {
  double width = 0, height = 0;
};
// The content (picture, or document times its repeats) as turned: exchanged for odd turns.
FloatSize effectiveSize(FloatSize content, int rot);

// Screen pixels closer than this to a whole zoom snap to it.
double zoomDetent(FloatWindow::Kind kind, FloatSize effective);
double clampFloatZoom(FloatWindow::Kind kind, double zoom);

// The frame's handles: edges 6 px thick leaving 10 px at each end, corners 10 × 10.
enum class FloatHandle { None, N, S, E, W, NE, NW, SE, SW };
FloatHandle floatHandleAt(double x, double y, double frameWidth, double frameHeight);

struct FloatResizeStart {
  FloatHandle handle = FloatHandle::None;
  double x = 0, y = 0, zoom = 1;
};
struct FloatResize {
  double zoom = 1;
  std::optional<double> x, y;  // set when the opposite edge is kept in place
};
// The zoom after the pointer moved (dx, dy) from where it pressed the handle.
FloatResize resizeFloat(const FloatResizeStart& start, FloatWindow::Kind kind, FloatSize effective,
                        double dx, double dy);

// The window's width on screen: max(100, effective width × zoom).
double floatDisplayedWidth(FloatSize effective, double zoom);
struct FloatPoint {
  double x = 0, y = 0;
};
// A moved window keeps 48 px of its title in the area: x in −(w − 48) … area width − 48,
// y in 0 … area height − 24.
FloatPoint clampFloatMove(FloatPoint at, double displayedWidth, double areaWidth,
                          double areaHeight);
// Where a tab let go at `pointer` opens as a window (both points in the same coordinates,
// `areaOrigin` the area's top-left): centred across on the pointer, its title bar 12 px above
// it, kept with x in 0 … area width − 60 and y in 0 … area height − 60 (0 in an area smaller
// than that). `pictureWidth` is the document's width times the window's zoom.
FloatPoint detachedFloatPosition(FloatPoint pointer, FloatPoint areaOrigin, double pictureWidth,
                                 double areaWidth, double areaHeight);

struct FloatPixel {
  int x = 0, y = 0;
};
// The content pixel under a point given relative to the picture area's centre, the view's
// turns and mirrors undone.
FloatPixel floatPixelAt(double px, double py, const FloatOrientation& orientation, double zoom,
                        FloatSize content);

bool oriented(const FloatOrientation& orientation);
// The parts that apply (right 90, "180°", left 90, flipped horizontally, vertically) joined
// by the join text; `text` answers the string table's texts.
std::string orientationDescription(const FloatOrientation& orientation,
                                   const std::function<std::string(std::string_view)>& text);

// The frame position shown: clamp(frameIdx, 0, count − 1), 0 without frames.
int shownFramePosition(int frameIdx, int count);

}  // namespace zek
