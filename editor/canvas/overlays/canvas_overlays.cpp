/*
 * Keeps the overlay widgets in step with the canvas view. sync() reads the view's scene, origin,
 * zoom and gesture state, then places, fills and shows each overlay that has data and hides the
 * others. An event filter repeats this when the view is resized; other changes, such as a new
 * scene or zoom, need a call to sync().
 */
#include "canvas/overlays/canvas_overlays.hpp"

#include <QEvent>

#include "canvas/view/canvas_view.hpp"

namespace zek {

namespace {

// Shows the overlay while it has data, placed over the canvas.
template <class Overlay, class Data, class Set>
void show(Overlay& overlay, const std::optional<Data>& data, QPoint origin, int d, Set set) {
  if (!data) {
    overlay.hide();
    return;
  }
  overlay.place(origin, d);
  set(*data);
  if (overlay.isHidden()) overlay.show();
}

// The dormant frame: the move frame's rectangle while the move tool has one and no transform
// runs; its handles hide during a move drag.
std::optional<FrameState> frameOf(const CanvasScene& s, bool moving) {
  // A running transform wins over the move frame, even while the move tool has one.
  if (s.overlays.transformCorners)
    return FrameState{
        *s.overlays.transformCorners, s.overlays.transformPivot, true, true, s.width, s.height};
  if (s.currentTool != "move" || !s.moveFrame) return std::nullopt;
  const Rect& r = *s.moveFrame;
  // These are edges, not cells: x 2 and width 3 give corners at 2 and 5 and a pivot at 3.5. The
  // corners go clockwise from the top-left, as the hit test's indexes expect.
  const double x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  return FrameState{{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}},
                    {(x0 + x1) / 2, (y0 + y1) / 2},
                    false,
                    !moving,
                    s.width,
                    s.height};
}

}  // namespace

// The view is the QObject parent, so it deletes this object with itself. Members are built in the
// order the class declares them, which leaves the underlay frame created last and stacked on top.
CanvasOverlays::CanvasOverlays(CanvasView& view)
    : QObject(&view),
      view_(view),
      transform_(new TransformOverlay(view)),
      pins_(new PinOverlay(view)),
      mesh_(new MeshOverlay(view)),
      path_(new PathOverlay(view)),
      resize_(new CanvasResizeOverlay(view)),
      underlay_(new UnderlayFrame(view)) {
  transform_->setObjectName("transformOverlay");
  pins_->setObjectName("pinOverlay");
  mesh_->setObjectName("meshOverlay");
  path_->setObjectName("pathOverlay");
  resize_->setObjectName("canvasResizeOverlay");
  underlay_->setObjectName("underlayFrame");
  view.installEventFilter(this);
}

void CanvasOverlays::sync() {
  const CanvasScene& s = view_.scene();
  const OverlayScene& o = s.overlays;
  const QPoint origin = view_.origin();
  const int d = view_.pixelSize();
  const auto frame = frameOf(s, view_.gestureState().moving);
  // A frame that stays keeps its drag (a dormant frame turning active keeps the gesture).
  if (frame) transform_->setFrame(frame);
  // The setter is empty because the frame has already been set above.
  show(*transform_, frame, origin, d, [](const FrameState&) {});
  // Cleared only after show() has hidden the overlay.
  if (!frame) transform_->setFrame(std::nullopt);
  show(*pins_, o.pins, origin, d, [this](const auto& pins) { pins_->setPins(pins); });
  show(*mesh_, o.mesh, origin, d, [this](const MeshData& mesh) { mesh_->setMesh(mesh); });
  show(*path_, o.path, origin, d, [this](const PathSession& path) { path_->setPath(path); });
  show(*resize_, o.resizeDraft, origin, d,
       [this, &s](const ResizeBounds& draft) { resize_->setDraft(draft, s.width, s.height); });
  show(*underlay_, o.underlayRect, origin, d,
       [this](const DocRect& rect) { underlay_->setRect(rect); });
}

bool CanvasOverlays::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && event->type() == QEvent::Resize) sync();
  // False passes the event on, so the view still handles its own resize.
  return false;
}

}  // namespace zek
