#pragma once
// The pointer rules of the canvas's vector overlays, without widgets: what a press on the
// free-transform frame hits and how its drags move the corners and the pivot, the frame that
// places the reference picture, the canvas-resize frame, the mesh edge under the pointer and
// the points of a motion path. Positions in screen pixels are relative to the canvas's
// top-left; document positions are screen positions ÷ D.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/geometry.hpp"
#include "core/warp/warp.hpp"

namespace zek {

// --- free-transform frame --------------------------------------------------------------
enum class FramePart { None, Pivot, Corner, Side, Body, Rotate };
struct FrameHit {
  FramePart part = FramePart::None;
  int index = -1;  // the corner, or the side (side k joins corner k and k + 1)
  friend bool operator==(const FrameHit&, const FrameHit&) = default;
};
struct FrameState {
  Quad corners;  // document pixels, clockwise from the top-left
  Point pivot;
  bool active = true;   // a transform runs (else the dormant move frame)
  bool handles = true;  // handles and rotate areas are shown
  int canvasWidth = 0, canvasHeight = 0;
};
// Topmost first: pivot (radius 9, active only), corners (radius 6), sides (9 × 9 squares at
// the edge midpoints), body (active only), rotate areas (radius 24 around the corners; on a
// dormant frame only outside the polygon and within 32 px of the canvas).
FrameHit hitTransformFrame(const FrameState& frame, Point screen, int pixelSize);
// "ew-resize", "nwse-resize", "ns-resize" or "nesw-resize" for the direction from → to.
std::string_view resizeCursorFor(Point from, Point to);
Point quadCentroid(const Quad& q);
bool insidePolygon(const std::vector<Point>& polygon, Point p);  // even-odd

// The pivot snaps to half pixels.
Point snapPivot(Point p);
// The body moved by the pointer's displacement; with Shift only along the larger component.
struct MovedFrame {
  Quad corners;
  Point pivot;
};
MovedFrame moveFrameBody(const Quad& start, Point startPivot, Point startPointer, Point pointer,
                         bool shift);
// Degrees from the pivot to p (y down, so positive turns clockwise on screen).
double angleDegrees(Point pivot, Point p);
// The starting corners turned about the pivot by the angle swept since the press (Shift:
// a multiple of 45 degrees).
Quad rotateFrame(const Quad& start, Point pivot, double startAngle, Point pointer, bool shift);

// --- reference picture frame -----------------------------------------------------------
struct DocRect {
  double x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const DocRect&, const DocRect&) = default;
};
// "nw", "ne", "se" or "sw" dragged by (dx, dy) document pixels: the opposite corner stays,
// the aspect ratio is kept, the longer side never drops below one document pixel.
DocRect dragUnderlayCorner(const DocRect& start, std::string_view corner, double dx, double dy);
// What lies under a screen point: a corner handle ("nw", "ne", "se", "sw": 10 × 10 squares
// straddling the corners, their outer edges 6 px beyond the frame), "frame", or nothing.
std::string_view underlayFrameHit(const DocRect& rect, Point screen, int pixelSize);

// --- canvas-resize frame ---------------------------------------------------------------
struct ResizeBounds {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const ResizeBounds&, const ResizeBounds&) = default;
};
struct ResizeHandle {
  std::string_view name;
  double fx, fy;  // place on the frame: 0, 0.5 or 1 of its width and height
  std::string_view cursor;
};
const std::array<ResizeHandle, 8>& resizeHandles();
// The handle moves its sides by the pointer's offset in whole document pixels; Shift rounds
// each moved side's length to a multiple of 8 (at least 8); lengths stay within 1 … 200.
ResizeBounds dragResizeHandle(const ResizeBounds& start, std::string_view handle, double pointerDx,
                              double pointerDy, int pixelSize, bool shift);
// The handle (11 × 11, centred on its place) under a screen point, or none.
const ResizeHandle* resizeHandleAt(const ResizeBounds& draft, Point screen, int pixelSize);
// The parts of the canvas outside the draft: the whole canvas when they do not overlap, else
// bands above and below (full width) and beside it (between those).
std::vector<DocRect> resizeShade(int canvasWidth, int canvasHeight, const ResizeBounds& draft);

// --- mesh and path ---------------------------------------------------------------------
// The parameter under the pointer on a straight edge (projection clamped to 0 … 1; 0.5 for a
// zero-length edge) and on a cubic edge (the best of 33 samples, the first of equal ones).
double straightEdgeParam(Point a, Point b, Point p);
double cubicEdgeParam(Point a, Point h1, Point h2, Point b, Point p);
// A motion path point: the pointer in whole document pixels.
Point pathPointAt(Point screen, int pixelSize);

}  // namespace zek
