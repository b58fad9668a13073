#pragma once
// The view of the canvas on the stage, without widgets: the pixel size, the scroll position
// inside the padded canvas area, and the rules that keep a point in place while zooming,
// fit the canvas, zoom to a marquee and keep the view's centre through a resize.
//
// Coordinates: "stage" points are relative to the visible area's top-left; the scrollable
// area is the canvas at the pixel size with a padding on every side, so every part of the
// canvas can be scrolled to the centre of the view.
#include <optional>

#include "core/view/zoom.hpp"

namespace zek {

struct StagePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const StagePoint&, const StagePoint&) = default;
};

struct StageScroll {
  double left = 0;
  double top = 0;
  friend bool operator==(const StageScroll&, const StageScroll&) = default;
};

// Horizontal max(40, width − 48), vertical max(40, height − 48).
StagePoint stagePadding(double visibleW, double visibleH);

enum class ZoomAnchorMode { Cursor, View };

class StageModel {
 public:
  int pixelSize() const { return pixelSize_; }
  StageScroll scroll() const { return scroll_; }
  double visibleWidth() const { return visibleW_; }
  double visibleHeight() const { return visibleH_; }
  StagePoint padding() const { return stagePadding(visibleW_, visibleH_); }
  int canvasWidth() const { return canvasW_; }
  int canvasHeight() const { return canvasH_; }
  // The size of the scrollable area.
  double contentWidth() const;
  double contentHeight() const;
  // The canvas's top-left inside the scrollable area, and its size on screen.
  StagePoint canvasOrigin() const { return padding(); }
  // The document point under a stage point.
  StagePoint documentAt(StagePoint stage) const;

  // The canvas size in document pixels; the scroll keeps within the new area.
  void setCanvasSize(int width, int height);
  // A new visible size: the point of the canvas at the view's centre stays there.
  void setVisibleSize(double width, double height);
  // A scroll of the user; clamped to the scrollable area.
  void scrollTo(StageScroll scroll);
  void scrollBy(double dx, double dy) { scrollTo({scroll_.left + dx, scroll_.top + dy}); }
  void centre();

  // The one zoom that keeps a point in place: the pointer's document point under the pointer
  // in "cursor" mode (when a pointer is given), else the one at the view's centre.
  void setZoom(int size, std::optional<StagePoint> pointer, ZoomAnchorMode mode);
  // Zoom in and out by two without anchoring: the scroll offsets stay as they are.
  void zoomInStep() { setSizeOnly(clampZoom(pixelSize_ + 2)); }
  void zoomOutStep() { setSizeOnly(clampZoom(pixelSize_ - 2)); }
  // The largest size at which the canvas fits the view less 80 px, centred.
  void fit();
  // Zooms to the rectangle between two stage points.
  void zoomToMarquee(StagePoint a, StagePoint b);
  // A saved view: the size, then the saved scroll or the centre.
  void restore(int pixelSize, std::optional<StageScroll> scroll);

 private:
  void setSizeOnly(int size);
  void clampScroll();
  void keepAnchor(StagePoint anchor, StagePoint doc, int size);

  int pixelSize_ = 16;
  int canvasW_ = 1;
  int canvasH_ = 1;
  double visibleW_ = 0;
  double visibleH_ = 0;
  StageScroll scroll_;
  bool centred_ = false;  // centred once the stage first had a width
};

}  // namespace zek
