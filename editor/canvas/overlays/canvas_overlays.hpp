#pragma once
// The canvas view's six vector overlays, shown while their data is in the scene: the
// free-transform frame (active, or dormant around the move tool's frame), puppet pins, the
// mesh, the motion path, the canvas-resize frame and, on top, the reference picture's frame.
#include <QObject>

#include "canvas/overlays/overlay_widget.hpp"

namespace zek {

class CanvasView;

class CanvasOverlays : public QObject {
 public:
  explicit CanvasOverlays(CanvasView& view);
  // Takes the view's scene, origin, zoom and gesture state.
  void sync();

  TransformOverlay& transform() { return *transform_; }
  PinOverlay& pins() { return *pins_; }
  MeshOverlay& mesh() { return *mesh_; }
  PathOverlay& path() { return *path_; }
  CanvasResizeOverlay& resize() { return *resize_; }
  UnderlayFrame& underlay() { return *underlay_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CanvasView& view_;
  TransformOverlay* transform_;
  PinOverlay* pins_;
  MeshOverlay* mesh_;
  PathOverlay* path_;
  CanvasResizeOverlay* resize_;
  UnderlayFrame* underlay_;
};

}  // namespace zek
