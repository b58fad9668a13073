/*
 * Pure geometry for the overlays, with no state between calls. The drag functions compute from the
 * state at the start of the drag, so a caller passes the same start on each move. Hit tests scale
 * document positions by d and compare in screen pixels, which keeps handles the same size at every
 * zoom.
 */
#include "canvas/overlays/frame_rules.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "core/util/rounding.hpp"

namespace zek {

namespace {

// Squared distance, so callers compare it with a squared radius and need no square root.
double dist2(Point a, Point b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
Point scaled(Point p, double f) {
  return {p.x * f, p.y * f};
}
Point midpoint(Point a, Point b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

Point quadCentroid(const Quad& q) {
  return {(q[0].x + q[1].x + q[2].x + q[3].x) / 4, (q[0].y + q[1].y + q[2].y + q[3].y) / 4};
}

bool insidePolygon(const std::vector<Point>& polygon, Point p) {
  bool inside = false;
  // j trails i by one and starts at the last point, which closes the polygon.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point a = polygon[i], b = polygon[j];
    // The first test lets through only edges that cross the pointer's height, so the division
    // never meets equal y values. It also counts a corner shared by two edges once.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

FrameHit hitTransformFrame(const FrameState& f, Point screen, int d) {
  std::vector<Point> polygon;
  for (const Point& c : f.corners) polygon.push_back(scaled(c, d));
  if (f.active && dist2(screen, scaled(f.pivot, d)) <= 9 * 9) return {FramePart::Pivot, -1};
  if (f.handles) {
    for (int k = 0; k < 4; ++k)
      if (dist2(screen, polygon[k]) <= 6 * 6) return {FramePart::Corner, k};
    for (int k = 0; k < 4; ++k) {
      // Side 3 wraps round to join corners 3 and 0.
      const Point m = midpoint(polygon[k], polygon[(k + 1) % 4]);
      if (std::abs(screen.x - m.x) <= 4.5 && std::abs(screen.y - m.y) <= 4.5)
        return {FramePart::Side, k};
    }
  }
  const bool inside = insidePolygon(polygon, screen);
  // Returning here leaves the rotate areas of an active frame only the points outside it.
  if (f.active && inside) return {FramePart::Body, -1};
  if (!f.handles) return {};
  if (!f.active) {
    // A dormant frame's rotate areas lie outside the frame, near the canvas.
    const bool nearCanvas = screen.x >= -32 && screen.y >= -32 &&
                            screen.x <= f.canvasWidth * d + 32 &&
                            screen.y <= f.canvasHeight * d + 32;
    if (inside || !nearCanvas) return {};
  }
  for (int k = 0; k < 4; ++k)
    if (dist2(screen, polygon[k]) <= 24 * 24) return {FramePart::Rotate, k};
  return {};
}

std::string_view resizeCursorFor(Point from, Point to) {
  static constexpr std::string_view names[] = {"ew-resize", "nwse-resize", "ns-resize",
                                               "nesw-resize"};
  // Adding 360 makes the angle positive before the remainder, and 180 folds opposite directions
  // onto one cursor.
  const double a =
      std::fmod(std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi + 360, 180.0);
  // Angles from 157.5 round up to 4, and the remainder brings them back to "ew-resize": 170 / 45
  // is about 3.8, giving 4, then 0.
  return names[static_cast<int>(roundHalfUp(a / 45)) % 4];
}

Point snapPivot(Point p) {
  // Doubling before rounding gives half steps: 2.3 becomes 4.6, then 5, then 2.5.
  return {roundHalfUp(2 * p.x) / 2, roundHalfUp(2 * p.y) / 2};
}

MovedFrame moveFrameBody(const Quad& start, Point startPivot, Point startPointer, Point pointer,
                         bool shift) {
  double dx = pointer.x - startPointer.x, dy = pointer.y - startPointer.y;
  // The conditional picks the smaller component itself and sets it to zero; on a tie dx is kept. A
  // drag of (5, -3) becomes (5, 0).
  if (shift) (std::abs(dx) >= std::abs(dy) ? dy : dx) = 0;
  MovedFrame out{start, {startPivot.x + dx, startPivot.y + dy}};
  for (Point& c : out.corners) c = {c.x + dx, c.y + dy};
  return out;
}

double angleDegrees(Point pivot, Point p) {
  return std::atan2(p.y - pivot.y, p.x - pivot.x) * 180 / std::numbers::pi;
}

Quad rotateFrame(const Quad& start, Point pivot, double startAngle, Point pointer, bool shift) {
  // Only the angle swept since the press counts, so the frame does not jump when grabbed away from
  // a corner.
  double angle = angleDegrees(pivot, pointer) - startAngle;
  // The sweep is rounded, not the final position: 50 degrees becomes 45, and a frame that was
  // already tilted keeps its tilt on top.
  if (shift) angle = roundHalfUp(angle / 45) * 45;
  const double r = angle * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  Quad out = start;
  for (Point& p : out) {
    const double x = p.x - pivot.x, y = p.y - pivot.y;
    p = {pivot.x + x * c - y * s, pivot.y + x * s + y * c};
  }
  return out;
}

DocRect dragUnderlayCorner(const DocRect& r, std::string_view corner, double dx, double dy) {
  // Without a positive width and height there is no ratio to keep, and the divisions below would
  // fail.
  if (r.w <= 0 || r.h <= 0) return r;
  // The signs make outward motion count as growth: dragging "nw" by dx -4 adds 4 to the width.
  const double sx = corner.find('e') != std::string_view::npos ? 1 : -1;
  const double sy = corner.find('s') != std::string_view::npos ? 1 : -1;
  const double fx = (r.w + sx * dx) / r.w, fy = (r.h + sy * dy) / r.h;
  // The axis with the larger motion sets the scale for both. A 40 × 20 frame dragged at "se" by
  // (10, 4) scales by 1.25 to 50 × 25. The floor of 1 / 40 stops it at 1 × 0.5.
  const double f = std::max(std::abs(dx) >= std::abs(dy) ? fx : fy, 1 / std::max(r.w, r.h));
  const double w = r.w * f, h = r.h * f;
  // The opposite corner stays where it was.
  const double x = sx > 0 ? r.x : r.x + r.w - w;
  const double y = sy > 0 ? r.y : r.y + r.h - h;
  return {x, y, w, h};
}

std::string_view underlayFrameHit(const DocRect& r, Point p, int d) {
  const double x0 = r.x * d, y0 = r.y * d, x1 = (r.x + r.w) * d, y1 = (r.y + r.h) * d;
  // Each handle's outer edge lies 6 px beyond its corner, its inner edge 4 px inside.
  const auto within = [](double v, double edge, double outward) {
    // With an edge at 100, outward 1 covers 96 to 106 and outward -1 covers 94 to 104; the second
    // has its bounds reversed, hence the min and max.
    const double a = edge + outward * 6, b = edge - outward * 4;
    return v >= std::min(a, b) && v <= std::max(a, b);
  };
  // Corners are tested before the frame because their inner parts lie within it.
  for (const auto& [name, cx, cy, ox, oy] :
       {std::tuple{"nw", x0, y0, -1, -1}, std::tuple{"ne", x1, y0, 1, -1},
        std::tuple{"se", x1, y1, 1, 1}, std::tuple{"sw", x0, y1, -1, 1}})
    if (within(p.x, cx, ox) && within(p.y, cy, oy)) return name;
  if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) return "frame";
  return {};
}

const std::array<ResizeHandle, 8>& resizeHandles() {
  // Static, so the pointers that resizeHandleAt returns into this array stay valid.
  static const std::array<ResizeHandle, 8> handles{{
      {"nw", 0, 0, "nwse-resize"},
      {"n", 0.5, 0, "ns-resize"},
      {"ne", 1, 0, "nesw-resize"},
      {"e", 1, 0.5, "ew-resize"},
      {"se", 1, 1, "nwse-resize"},
      {"s", 0.5, 1, "ns-resize"},
      {"sw", 0, 1, "nesw-resize"},
      {"w", 0, 0.5, "ew-resize"},
  }};
  return handles;
}

namespace {

// One axis: the moved side (low or high) keeps the other fixed while its length is rounded
// and bounded.
void resizeAxis(int& lo, int& hi, bool moveLo, bool moveHi, int delta, bool shift) {
  // Leaves an axis without a moved side as it is, so Shift does not round it.
  if (!moveLo && !moveHi) return;
  if (moveLo)
    lo += delta;
  else
    hi += delta;
  // Negative once the side is dragged past the fixed one; the clamp then gives 1, so the sides
  // never cross.
  int length = hi - lo;
  // A length of 13 becomes 16. The upper bound of 200 is itself a multiple of 8, so the clamp
  // keeps the rounding.
  if (shift) length = std::max(8, static_cast<int>(roundHalfUp(length / 8.0)) * 8);
  length = std::clamp(length, 1, 200);
  if (moveLo)
    lo = hi - length;
  else
    hi = lo + length;
}

}  // namespace

ResizeBounds dragResizeHandle(const ResizeBounds& start, std::string_view handle, double pointerDx,
                              double pointerDy, int d, bool shift) {
  const auto has = [&](char c) { return handle.find(c) != std::string_view::npos; };
  // At zoom 8 a pointer offset of 11 px moves the side by 1 pixel and 12 px by 2.
  const int dx = static_cast<int>(roundHalfUp(pointerDx / d));
  const int dy = static_cast<int>(roundHalfUp(pointerDy / d));
  ResizeBounds out = start;
  resizeAxis(out.x0, out.x1, has('w'), has('e'), dx, shift);
  resizeAxis(out.y0, out.y1, has('n'), has('s'), dy, shift);
  return out;
}

const ResizeHandle* resizeHandleAt(const ResizeBounds& r, Point p, int d) {
  // On a small draft the handles overlap, and the first in the array wins.
  for (const ResizeHandle& h : resizeHandles()) {
    const double x = (r.x0 + (r.x1 - r.x0) * h.fx) * d, y = (r.y0 + (r.y1 - r.y0) * h.fy) * d;
    if (std::abs(p.x - x) <= 5.5 && std::abs(p.y - y) <= 5.5) return &h;
  }
  return nullptr;
}

std::vector<DocRect> resizeShade(int w, int h, const ResizeBounds& r) {
  const double left = std::max(0, r.x0), right = std::min(w, r.x1);
  const double top = std::max(0, r.y0), bottom = std::min(h, r.y1);
  if (left >= right || top >= bottom) return {{0, 0, double(w), double(h)}};
  std::vector<DocRect> bands;
  const auto add = [&](double x, double y, double bw, double bh) {
    if (bw > 0 && bh > 0) bands.push_back({x, y, bw, bh});
  };
  // A 32 × 32 canvas with a draft from 8 to 24 both ways gets two bands of 32 × 8 and two of 8 ×
  // 16. They do not overlap, so no part is shaded twice.
  add(0, 0, w, top);
  add(0, bottom, w, h - bottom);
  add(0, top, left, bottom - top);
  add(right, top, w - right, bottom - top);
  return bands;
}

double straightEdgeParam(Point a, Point b, Point p) {
  const double len2 = dist2(a, b);
  // Equal ends would divide by zero below.
  if (len2 == 0) return 0.5;
  // Projects p onto the edge: from (0, 0) to (10, 0), the point (4, 3) gives 40 / 100 = 0.4.
  return std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2, 0.0, 1.0);
}

double cubicEdgeParam(Point a, Point h1, Point h2, Point b, Point p) {
  double best = 0, bestD = INFINITY;
  // The result is only as fine as 1/32. Both ends are sampled, so 0 and 1 can be returned exactly.
  for (int s = 0; s <= 32; ++s) {
    const double t = s / 32.0, u = 1 - t;
    const Point q{u * u * u * a.x + 3 * u * u * t * h1.x + 3 * u * t * t * h2.x + t * t * t * b.x,
                  u * u * u * a.y + 3 * u * u * t * h1.y + 3 * u * t * t * h2.y + t * t * t * b.y};
    const double d = dist2(q, p);
    if (d < bestD) best = t, bestD = d;
  }
  return best;
}

Point pathPointAt(Point screen, int d) {
  return {roundHalfUp(screen.x / d), roundHalfUp(screen.y / d)};
}

}  // namespace zek
