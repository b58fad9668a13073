#pragma once
// The vector overlays over the canvas: each is a transparent child of the CanvasView that
// fills it, draws its session data at the canvas's origin and zoom and turns pointer gestures
// into calls on the view's session edits (or, for the reference picture and the resize frame,
// its window). What an overlay does not take (a press beside its shapes on a dormant
// frame, hovering, other buttons) it ignores, so the canvas under it gets it. Each keeps only
// its drag.
#include <QWidget>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "canvas/overlays/overlay_scene.hpp"
#include "canvas/overlays/overlay_style.hpp"
#include "canvas/overlays/session_edits.hpp"
#include "core/editing/quad_handles.hpp"

class QMouseEvent;

namespace zek {

class CanvasView;
class CanvasWindow;

class OverlayWidget : public QWidget {
 public:
  explicit OverlayWidget(CanvasView& view);
  // Where the canvas's top-left corner lies in the view, and the zoom.
  void place(QPoint origin, int pixelSize);
  // The name of the cursor shown, empty while the canvas's own shows through.
  const std::string& cursorName() const { return cursorName_; }

 protected:
  // Screen pixels from the canvas's top-left, and document pixels (not rounded).
  Point canvasPoint(const QMouseEvent* event) const;
  Point docPoint(const QMouseEvent* event) const;
  QPointF widgetPoint(Point doc) const;
  // A left press while the canvas is not navigating (hand, zoom, Space).
  bool takesPress(const QMouseEvent* event) const;
  static HandleModifiers modifiers(const QMouseEvent* event);
  void showCursor(std::string_view name);
  // After a handled event: the view takes a fresh scene and redraws.
  void handled();
  int pixelSize() const { return d_; }
  // Whom the overlay tells, as the view is bound now.
  SessionEdits& sessions() const;
  CanvasWindow& canvasWindow() const;

  CanvasView& view_;
  QPointF origin_;
  int d_ = 1;
  std::string cursorName_;
};

// The free-transform frame, active while a transform runs, dormant around the move frame.
class TransformOverlay : public OverlayWidget {
 public:
  using OverlayWidget::OverlayWidget;
  void setFrame(std::optional<FrameState> frame);
  const std::optional<FrameState>& frame() const { return frame_; }
  bool dragging() const { return drag_.has_value(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;

 private:
  struct Drag {
    FrameHit hit;
    Quad corners;
    Point pivot, start;
    double startAngle = 0;
  };
  void hover(Point screen);
  std::optional<FrameState> frame_;
  std::optional<Drag> drag_;
};

// The reference picture's frame while it is positioned: a shield over the whole canvas.
class UnderlayFrame : public OverlayWidget {
 public:
  using OverlayWidget::OverlayWidget;
  void setRect(DocRect rect) { rect_ = rect, update(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Drag {
    std::string part;  // "frame" or the corner
    QPointF start;
    DocRect rect;
  };
  DocRect rect_;
  std::optional<Drag> drag_;
};

// Puppet pins: a press adds one, a handle drags its pin.
class PinOverlay : public OverlayWidget {
 public:
  using OverlayWidget::OverlayWidget;
  void setPins(std::vector<PuppetPin> pins) { pins_ = std::move(pins), update(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;

 private:
  int pinAt(Point screen) const;
  std::vector<PuppetPin> pins_;
  std::optional<int> drag_;
};

// The motion path of a path tween: presses add points, points drag, a context click removes
// the last one.
class PathOverlay : public OverlayWidget {
 public:
  using OverlayWidget::OverlayWidget;
  void setPath(PathSession path) { path_ = std::move(path), update(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int pointAt(Point screen) const;
  PathSession path_;
  std::optional<int> drag_;
};

// The frame of a canvas resize by dragging: a shield over the whole canvas.
class CanvasResizeOverlay : public OverlayWidget {
 public:
  using OverlayWidget::OverlayWidget;
  void setDraft(ResizeBounds draft, int canvasWidth, int canvasHeight);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Drag {
    std::string_view handle;
    QPointF start;
    ResizeBounds draft;
  };
  ResizeBounds draft_;
  int canvasWidth_ = 0, canvasHeight_ = 0;
  std::optional<Drag> drag_;
};

// The mesh and Bézier-mesh grid: anchors (selected ones drag together), handles, a marquee,
// and splitting or deleting lines on the edges.
class MeshOverlay : public OverlayWidget {
 public:
  using OverlayWidget::OverlayWidget;
  void setMesh(MeshData mesh);
  const std::set<int>& selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;

 private:
  struct Hover {
    char type;
    int index;
    double t;
    bool alt;
  };
  struct Drag {
    enum class Kind { Anchors, Handle, Marquee } kind;
    Point start;                      // document pixels
    std::vector<AnchorMove> anchors;  // the selected anchors where the drag began
    char type = 'h';
    int index = 0;
    std::string_view handle;
    Point current;
    bool additive = false;
  };
  void hover(const QMouseEvent* event);
  void endDrag();
  void paintGuides(QPainter& painter, const OverlayColors& colors) const;
  MeshData mesh_;
  std::set<int> selected_;
  std::optional<Hover> hover_;
  std::optional<Drag> drag_;
};

}  // namespace zek
