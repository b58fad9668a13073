// The mesh and Bézier-mesh grid: edges, handles, anchors, the marquee, and the split and
// delete previews of the edge under the pointer.
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "canvas/overlays/mesh_rules.hpp"
#include "canvas/overlays/overlay_widget.hpp"

namespace zek {

namespace {

// These are screen pixels, so targets keep their size at every zoom. The two radii serve both
// painting and hit testing, which keeps what is seen and what can be grabbed the same.
constexpr double kAnchorRadius = 5, kHandleRadius = 4, kEdgeReach = 5;

// Only b is scaled, because a is already in screen pixels from the canvas's corner while b is a
// document point. At d = 8, b = (2, 3) lies at (16, 24), so a = (19, 28) is 5 away and still hits
// an anchor.
double screenDistance(Point a, Point b, int d) {
  return std::hypot(a.x - b.x * d, a.y - b.y * d);
}

// The order of Kind matters: hover() uses it as an index into its cursor table. The handle name
// views a string literal, so a drag can keep it after the hit is gone.
struct MeshHit {
  enum class Kind { None, Anchor, Handle, Edge } kind = Kind::None;
  char type = 'h';
  int index = -1;
  std::string_view handle;
};

// Topmost first: anchors, handles, then the edges' hit strokes.
MeshHit hitMesh(const MeshData& m, Point screen, int d) {
  // Counts down because paintEvent draws anchors in ascending order, so of two overlapping ones
  // the higher index is on top.
  for (int i = static_cast<int>(m.anchors.size()); i-- > 0;)
    if (screenDistance(screen, m.anchors[static_cast<std::size_t>(i)], d) <= kAnchorRadius)
      return {MeshHit::Kind::Anchor, 'a', i, {}};
  // The reverse of the paint order in paintGuides: 'v' before 'h', high index before low, h2
  // before h1. Change both together, or a press takes a handle hidden under another.
  for (const char type : {'v', 'h'}) {
    if (!bezierMode(m)) break;
    const auto& edges = type == 'h' ? *m.hEdges : *m.vEdges;
    for (int i = static_cast<int>(edges.size()); i-- > 0;) {
      const HandlePair& h = edges[static_cast<std::size_t>(i)];
      if (screenDistance(screen, h.h2, d) <= kHandleRadius)
        return {MeshHit::Kind::Handle, type, i, "h2"};
      if (screenDistance(screen, h.h1, d) <= kHandleRadius)
        return {MeshHit::Kind::Handle, type, i, "h1"};
    }
  }
  // curveDistance works in document pixels, so the pointer is divided by d and the result
  // multiplied back: at d = 4 an edge 1.25 document pixels away is 5 on screen and still counts.
  // The first edge within reach wins, not the nearest.
  const Point doc{screen.x / d, screen.y / d};
  for (const char type : {'h', 'v'})
    for (int i = 0; i < meshEdgeCount(m, type); ++i)
      if (curveDistance(meshEdgeCurve(m, type, i), doc) * d <= kEdgeReach)
        return {MeshHit::Kind::Edge, type, i, {}};
  return {};
}

}  // namespace

void MeshOverlay::setMesh(MeshData mesh) {
  // The selection holds anchor indices, which stand for other grid places once the number of
  // columns or rows changes. A mesh of the same size keeps it, so a selection outlasts the updates
  // of its own drag.
  if (mesh.cols != mesh_.cols || mesh.rows != mesh_.rows) selected_.clear();
  mesh_ = std::move(mesh);
  update();
}

void MeshOverlay::paintGuides(QPainter& p, const OverlayColors& colors) const {
  const auto curve = [&](const CubicCurve& c) {
    QPainterPath path(widgetPoint(c.a));
    path.cubicTo(widgetPoint(c.h1), widgetPoint(c.h2), widgetPoint(c.b));
    return path;
  };
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(colors.accent, 1));
  for (const char type : {'h', 'v'})
    for (int i = 0; i < meshEdgeCount(mesh_, type); ++i)
      p.drawPath(curve(meshEdgeCurve(mesh_, type, i)));
  // No preview during a drag, when a click on the edge is not what comes next. For a border line
  // the delete preview is empty and nothing is drawn.
  if (hover_ && !drag_) {
    const bool remove = hover_->alt;
    p.setPen(remove ? overlayPen(colors.danger, 2, 4, 3) : overlayPen(colors.ghost, 1.5, 4, 3));
    const auto preview = remove ? meshDeletePreview(mesh_, hover_->type, hover_->index)
                                : meshSplitPreview(mesh_, hover_->type, hover_->index, hover_->t);
    for (const CubicCurve& c : preview) p.drawPath(curve(c));
  }
  if (bezierMode(mesh_)) {
    for (const char type : {'h', 'v'})
      for (int i = 0; i < meshEdgeCount(mesh_, type); ++i) {
        const CubicCurve c = meshEdgeCurve(mesh_, type, i);
        p.setPen(QPen(colors.arm, 1));
        p.drawLine(widgetPoint(c.a), widgetPoint(c.h1));
        p.drawLine(widgetPoint(c.b), widgetPoint(c.h2));
        // Type and index are both compared because 'h' and 'v' edges are numbered separately from
        // 0, and the same index occurs in both.
        const auto pressed = [&](std::string_view h) {
          return drag_ && drag_->kind == Drag::Kind::Handle && drag_->type == type &&
                 drag_->index == i && drag_->handle == h;
        };
        paintRoundHandle(p, widgetPoint(c.h1), kHandleRadius, 1.5, pressed("h1"), colors);
        paintRoundHandle(p, widgetPoint(c.h2), kHandleRadius, 1.5, pressed("h2"), colors);
      }
  }
}

void MeshOverlay::paintEvent(QPaintEvent*) {
  const OverlayColors colors = overlayColors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintGuides(p, colors);
  // Anchors come after the guides so they cover edges and handles, matching their first place in
  // hitMesh.
  for (int i = 0; i < static_cast<int>(mesh_.anchors.size()); ++i)
    paintRoundHandle(p, widgetPoint(mesh_.anchors[static_cast<std::size_t>(i)]), kAnchorRadius, 2,
                     selected_.contains(i), colors);
  if (drag_ && drag_->kind == Drag::Kind::Marquee) {
    QColor fill = colors.accent;
    fill.setAlphaF(0.1);
    p.setBrush(fill);
    p.setPen(overlayPen(colors.accent, 1, 4, 4));
    // A drag up or to the left gives a negative size: from (10, 10) to (4, 6) the width is -6.
    // normalized() swaps the sides.
    p.drawRect(QRectF(widgetPoint(drag_->start), widgetPoint(drag_->current)).normalized());
  }
}

void MeshOverlay::hover(const QMouseEvent* event) {
  const MeshHit hit = hitMesh(mesh_, canvasPoint(event), pixelSize());
  if (hit.kind == MeshHit::Kind::Edge) {
    // The parameter and Alt are stored with the edge, so painting needs no event. They change only
    // with the next mouse event.
    hover_ = Hover{hit.type, hit.index, meshEdgeParam(mesh_, hit.type, hit.index, docPoint(event)),
                   modifiers(event).alt};
  } else {
    hover_.reset();
  }
  // One name for each MeshHit::Kind, in its order; the empty one for None gives the cursor back to
  // the canvas.
  static constexpr std::string_view cursors[] = {"", "grab", "grab", "copy"};
  showCursor(cursors[static_cast<int>(hit.kind)]);
  update();
}

void MeshOverlay::mousePressEvent(QMouseEvent* event) {
  // A press during a drag is ignored, so it cannot replace the drag's start data.
  if (!takesPress(event) || drag_) return event->ignore();
  const Point p = docPoint(event);
  const bool shift = modifiers(event).shift;
  const MeshHit hit = hitMesh(mesh_, canvasPoint(event), pixelSize());
  switch (hit.kind) {
    case MeshHit::Kind::Anchor: {
      if (shift) {
        // erase returns 0 when the anchor was not selected, which makes this a toggle. Shift
        // starts no drag.
        if (!selected_.erase(hit.index)) selected_.insert(hit.index);
        return handled();
      }
      // Pressing an anchor that is already selected keeps the whole selection, so the group moves
      // together; any other anchor replaces it.
      if (!selected_.contains(hit.index)) selected_ = {hit.index};
      Drag drag{Drag::Kind::Anchors, p};
      for (const int i : selected_)
        if (i < static_cast<int>(mesh_.anchors.size()))
          drag.anchors.push_back({i, mesh_.anchors[static_cast<std::size_t>(i)].x,
                                  mesh_.anchors[static_cast<std::size_t>(i)].y});
      // The gesture starts before the first move is sent, once for each anchor or handle drag. The
      // marquee starts none, since it changes only the selection.
      sessions().startGesture();
      drag_ = std::move(drag);
      showCursor("grabbing");
      return handled();
    }
    case MeshHit::Kind::Handle:
      sessions().startGesture();
      drag_ = Drag{Drag::Kind::Handle, p, {}, hit.type, hit.index, hit.handle};
      showCursor("grabbing");
      return handled();
    case MeshHit::Kind::Edge: {
      const std::string_view type = hit.type == 'h' ? "h" : "v";
      if (modifiers(event).alt) {
        sessions().deleteLine(type, hit.index);
      } else {
        sessions().splitEdge(type, hit.index, meshEdgeParam(mesh_, hit.type, hit.index, p));
      }
      // The edit can change the number of edges, so the hovered index may no longer fit the grid.
      // It is dropped before handled() brings the new scene.
      hover_.reset();
      return handled();
    }
    case MeshHit::Kind::None:
      // Start and current are both p, so a click without movement is an empty marquee, which
      // clears the selection unless Shift is held.
      drag_ = Drag{Drag::Kind::Marquee, p, {}, 'h', 0, {}, p, shift};
      return handled();
  }
}

void MeshOverlay::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) {
    hover(event);
    return event->ignore();
  }
  const Point p = docPoint(event);
  Drag& d = *drag_;
  d.current = p;
  if (d.kind == Drag::Kind::Anchors) {
    // Works on a copy, so d.anchors keeps the starting positions and each event applies the whole
    // offset from the start. With the drag begun at (10, 10), an anchor from (4, 4) goes to (7, 6)
    // for a pointer at (13, 12), then to (8, 6) at (14, 12); adding to the last result would run
    // ahead of the pointer.
    std::vector<AnchorMove> moves = d.anchors;
    for (AnchorMove& m : moves) m.x += p.x - d.start.x, m.y += p.y - d.start.y;
    sessions().moveAnchors(moves);
  } else if (d.kind == Drag::Kind::Handle) {
    sessions().moveHandle(d.type == 'h' ? "h" : "v", d.index, d.handle, p);
  }
  handled();
}

// Only a marquee has work left here, as anchor and handle drags have sent their changes with each
// move. Without a drag this does nothing.
void MeshOverlay::endDrag() {
  if (drag_ && drag_->kind == Drag::Kind::Marquee) {
    const double x0 = std::min(drag_->start.x, drag_->current.x),
                 x1 = std::max(drag_->start.x, drag_->current.x);
    const double y0 = std::min(drag_->start.y, drag_->current.y),
                 y1 = std::max(drag_->start.y, drag_->current.y);
    // With Shift the covered anchors join the selection; those already in it stay, unlike the
    // toggle of a Shift press.
    if (!drag_->additive) selected_.clear();
    for (int i = 0; i < static_cast<int>(mesh_.anchors.size()); ++i) {
      const Point a = mesh_.anchors[static_cast<std::size_t>(i)];
      if (a.x >= x0 && a.x <= x1 && a.y >= y0 && a.y <= y1) selected_.insert(i);
    }
  }
  drag_.reset();
}

void MeshOverlay::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_ || event->button() != Qt::LeftButton) return event->ignore();
  // The release may lie beyond the last move event, so the marquee takes its final corner from
  // here.
  if (drag_->kind == Drag::Kind::Marquee) drag_->current = docPoint(event);
  endDrag();
  hover(event);
  handled();
}

// Leaving ends a drag like a release, but the marquee selects by the corner of the last move.
void MeshOverlay::leaveEvent(QEvent*) {
  endDrag();
  hover_.reset();
  showCursor({});
  update();
}

}  // namespace zek
