/*
 * Pure arithmetic for floating windows: each result depends on the arguments alone, and nothing is
 * stored between calls. A drag on a handle becomes a sign per axis, then a zoom, which is limited,
 * snapped and finally turned into a position. The resize and width rules expect the size as
 * already turned, whereas the pixel lookup takes the unturned content size and undoes the turn
 * itself. Mixing the two gives wrong results for quarter-turned pictures that are not square.
 */
#include "canvas/floats/float_rules.hpp"

#include <algorithm>
#include <cmath>

#include "core/util/rounding.hpp"

namespace zek {

TileRepeat tileRepeat(const std::optional<std::string>& tileMode, std::optional<bool> tiled) {
  // An unset choice does not equal false, so it counts as tiled; only an explicit false turns the
  // repeats off.
  if (!tileMode || tiled == false) return {};
  return {*tileMode == "x" || *tileMode == "both" ? 3 : 1,
          *tileMode == "y" || *tileMode == "both" ? 3 : 1};
}

FloatSize effectiveSize(FloatSize content, int rot) {
  // A negative odd turn leaves remainder -1, which still counts as true and swaps the sides.
  return rot % 2 ? FloatSize{content.height, content.width} : content;
}

double zoomDetent(FloatWindow::Kind kind, FloatSize effective) {
  if (kind == FloatWindow::Kind::Doc) return 0.08;
  const double longer = std::max(effective.width, effective.height);
  // Four screen pixels as a zoom difference: a 200-pixel side gives 0.02. Sides up to 50 pixels
  // reach the 0.08 cap, and an empty picture takes it without dividing by zero.
  return longer > 0 ? std::min(0.08, 4 / longer) : 0.08;
}

double clampFloatZoom(FloatWindow::Kind kind, double zoom) {
  return kind == FloatWindow::Kind::Doc ? std::clamp(zoom, kMinDocFloatZoom, kMaxDocFloatZoom)
                                        : std::clamp(zoom, kMinImageFloatZoom, kMaxImageFloatZoom);
}

FloatHandle floatHandleAt(double x, double y, double w, double h) {
  if (x < 0 || y < 0 || x >= w || y >= h) return FloatHandle::None;
  constexpr double kCorner = 10, kEdge = 6;
  const bool west = x < kCorner, east = x >= w - kCorner, north = y < kCorner,
             south = y >= h - kCorner;
  // Corners are tested before edges because their areas overlap. In a frame narrower than 20 both
  // west and east can hold, and west wins.
  if (north && west) return FloatHandle::NW;
  if (north && east) return FloatHandle::NE;
  if (south && west) return FloatHandle::SW;
  if (south && east) return FloatHandle::SE;
  if (y < kEdge) return FloatHandle::N;
  if (y >= h - kEdge) return FloatHandle::S;
  if (x < kEdge) return FloatHandle::W;
  if (x >= w - kEdge) return FloatHandle::E;
  return FloatHandle::None;
}

namespace {

// The sign that makes outward pointer travel positive across: 1 on the right side, -1 on the left,
// 0 when the handle leaves this axis alone.
int handleSx(FloatHandle h) {
  if (h == FloatHandle::E || h == FloatHandle::NE || h == FloatHandle::SE) return 1;
  if (h == FloatHandle::W || h == FloatHandle::NW || h == FloatHandle::SW) return -1;
  return 0;
}

int handleSy(FloatHandle h) {
  if (h == FloatHandle::S || h == FloatHandle::SE || h == FloatHandle::SW) return 1;
  if (h == FloatHandle::N || h == FloatHandle::NE || h == FloatHandle::NW) return -1;
  return 0;
}

}  // namespace

FloatResize resizeFloat(const FloatResizeStart& start, FloatWindow::Kind kind, FloatSize e,
                        double dx, double dy) {
  const int sx = handleSx(start.handle), sy = handleSy(start.handle);
  const double z0 = start.zoom;
  // A 100-wide picture at zoom 1 pulled 50 outward gives (100 + 50) / 100 = 1.5. An empty side
  // keeps the starting zoom.
  const double fromX = e.width > 0 ? (e.width * z0 + sx * dx) / e.width : z0;
  const double fromY = e.height > 0 ? (e.height * z0 + sy * dy) / e.height : z0;
  double zoom = z0;
  // A corner follows the axis with the larger travel, across on a tie, so one zoom serves both
  // sides.
  if (sx && sy)
    zoom = std::abs(sx * dx) >= std::abs(sy * dy) ? fromX : fromY;
  else if (sx)
    zoom = fromX;
  else if (sy)
    zoom = fromY;
  zoom = clampFloatZoom(kind, zoom);
  const double whole = roundHalfUp(zoom);
  // Snapping starts at 1, so a small zoom is never rounded to 0.
  if (whole >= 1 && std::abs(zoom - whole) < zoomDetent(kind, e)) zoom = whole;
  FloatResize out{zoom, std::nullopt, std::nullopt};
  // The shift uses the limited and snapped zoom, so it matches the real change in size: a left
  // edge pulled 50 outward from width 100 moves x by (1 - 1.5) * 100 = -50. Both coordinates are
  // set even if only one changes.
  if (sx == -1 || sy == -1) {
    out.x = sx == -1 ? start.x + (z0 - zoom) * e.width : start.x;
    out.y = sy == -1 ? start.y + (z0 - zoom) * e.height : start.y;
  }
  return out;
}

double floatDisplayedWidth(FloatSize effective, double zoom) {
  return std::max(100.0, effective.width * zoom);
}

FloatPoint clampFloatMove(FloatPoint at, double w, double areaWidth, double areaHeight) {
  const double left = -(w - 48), right = areaWidth - 48;
  // The bounds are put in order first because std::clamp is undefined when the lower exceeds the
  // upper.
  return {std::clamp(at.x, std::min(left, right), std::max(left, right)),
          std::clamp(at.y, 0.0, std::max(0.0, areaHeight - 24))};
}

FloatPoint detachedFloatPosition(FloatPoint pointer, FloatPoint origin, double pictureWidth,
                                 double areaWidth, double areaHeight) {
  const double x = pointer.x - origin.x - pictureWidth / 2;
  const double y = pointer.y - origin.y - 12;
  return {std::clamp(x, 0.0, std::max(0.0, areaWidth - 60)),
          std::clamp(y, 0.0, std::max(0.0, areaHeight - 60))};
}

FloatPixel floatPixelAt(double px, double py, const FloatOrientation& o, double zoom,
                        FloatSize content) {
  // Mirrors are undone before the turn, the reverse of a view that turns first and mirrors
  // afterwards; swapping the steps would misplace quarter-turned picks.
  if (o.flipH) px = -px;
  if (o.flipV) py = -py;
  double u = px, v = py;
  // Brings negative turns into 0 to 3, so -1 is handled as 3.
  switch (((o.rot % 4) + 4) % 4) {
    case 1:
      u = py, v = -px;
      break;
    case 2:
      u = -px, v = -py;
      break;
    case 3:
      u = -py, v = px;
      break;
    default:
      break;
  }
  // Content 10 × 20 at zoom 2, turned once, point (4, 6): u = 6, v = -4, giving pixel (8, 8).
  // Rounding down keeps points just outside at -1 instead of 0; the result is not limited to the
  // content, so callers check it.
  return {static_cast<int>(std::floor(u / zoom + content.width / 2)),
          static_cast<int>(std::floor(v / zoom + content.height / 2))};
}

bool oriented(const FloatOrientation& o) {
  return o.rot != 0 || o.flipH || o.flipV;
}

std::string orientationDescription(const FloatOrientation& o,
                                   const std::function<std::string(std::string_view)>& text) {
  std::vector<std::string> parts;
  if (o.rot == 1) parts.push_back(text("float.orientRight90"));
  if (o.rot == 2) parts.push_back("180°");
  if (o.rot == 3) parts.push_back(text("float.orientLeft90"));
  if (o.flipH) parts.push_back(text("float.orientFlipH"));
  if (o.flipV) parts.push_back(text("float.orientFlipV"));
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : text("float.orientJoin")) + part;
  return out;
}

int shownFramePosition(int frameIdx, int count) {
  // The count is tested first, since without frames the upper bound would be -1, below the lower
  // one.
  return count <= 0 ? 0 : std::clamp(frameIdx, 0, count - 1);
}

}  // namespace zek
