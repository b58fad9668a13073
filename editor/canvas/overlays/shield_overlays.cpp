// The two overlays that shield the whole canvas: the reference picture's frame while it is
// positioned, and the canvas-resize frame.
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include "canvas/input/canvas_window.hpp"
#include "canvas/overlays/overlay_widget.hpp"

namespace zek {

namespace {

// Opposite corners share a diagonal cursor. A part that is not listed, the empty one included,
// gives an empty name.
std::string_view underlayCursor(std::string_view part) {
  if (part == "frame") return "move";
  if (part == "nw" || part == "se") return "nwse-resize";
  if (part == "ne" || part == "sw") return "nesw-resize";
  return {};
}

}  // namespace

void UnderlayFrame::paintEvent(QPaintEvent*) {
  const OverlayColors colors = overlayColors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame(widgetPoint({rect_.x, rect_.y}),
                     widgetPoint({rect_.x + rect_.w, rect_.y + rect_.h}));
  p.setBrush(Qt::NoBrush);
  // Drawn first and wider than the dashes, so the light line shows on both sides of them and in
  // their gaps, and the frame stays visible on a dark picture.
  p.setPen(QPen(QColor(255, 255, 255, 140), 3.5));  // the halo
  p.drawRect(frame);
  p.setPen(overlayPen(colors.accent, 1.5, 4, 4));
  p.drawRect(frame);
  for (const auto& [corner, at] :
       {std::pair{"nw", frame.topLeft()}, std::pair{"ne", frame.topRight()},
        std::pair{"se", frame.bottomRight()}, std::pair{"sw", frame.bottomLeft()}}) {
    // Each handle is pushed one pixel away from the frame's centre. For a right edge at 200 the
    // handle's centre is 201 and its square runs from 196 to 206; for a left edge at 50 the centre
    // is 49 and the square runs from 44 to 54.
    const QPointF outward((at.x() > frame.center().x()) ? 1 : -1,
                          (at.y() > frame.center().y()) ? 1 : -1);
    const QPointF centre = at + outward;  // 6 px beyond, 4 px inside
    paintSquareHandle(p, QRectF(centre - QPointF(5, 5), QSizeF(10, 10)),
                      drag_ && drag_->part == corner, colors);
  }
}

void UnderlayFrame::mousePressEvent(QMouseEvent* event) {
  event->accept();  // the canvas gets no presses while the picture is positioned
  if (!takesPress(event)) return;
  const std::string_view part = underlayFrameHit(rect_, canvasPoint(event), pixelSize());
  if (part.empty()) return;
  // The rectangle at the press is kept with the drag. Every move is worked out from it and the
  // total pointer travel, so rounding or limits in one move do not add up over the next ones.
  drag_ = Drag{std::string(part), event->position(), rect_};
  showCursor(underlayCursor(part));
  update();
}

void UnderlayFrame::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) {
    showCursor(underlayCursor(underlayFrameHit(rect_, canvasPoint(event), pixelSize())));
    return event->ignore();
  }
  // The travel is in widget pixels and becomes document pixels here, fractions kept: 6 pixels at a
  // pixel size of 4 are 1.5.
  const QPointF delta = (event->position() - drag_->start) / pixelSize();
  const DocRect& r = drag_->rect;
  const DocRect next = drag_->part == "frame"
                           ? DocRect{r.x + delta.x(), r.y + delta.y(), r.w, r.h}
                           : dragUnderlayCorner(r, drag_->part, delta.x(), delta.y());
  // `rect_` is not changed here; the new rectangle goes to the canvas window.
  canvasWindow().setUnderlayRect(next);
  handled();
}

void UnderlayFrame::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!drag_ || event->button() != Qt::LeftButton) return;
  drag_.reset();
  handled();
}

// Qt sends this event in place of the second press, so that press starts no drag, and the release
// after it finds none to end. Any drag still open is dropped before the window is told that the
// adjusting is over.
void UnderlayFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  drag_.reset();
  canvasWindow().underlayAdjusted();
  handled();
}

// Accepted with no action, so that the context click does not travel on to the parent widget.
void UnderlayFrame::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
}

// `drag_` is left alone, so a draft that arrives during a drag does not interrupt it: the drag
// works from its own copy of the starting bounds.
void CanvasResizeOverlay::setDraft(ResizeBounds draft, int canvasWidth, int canvasHeight) {
  draft_ = draft;
  canvasWidth_ = canvasWidth, canvasHeight_ = canvasHeight;
  update();
}

void CanvasResizeOverlay::paintEvent(QPaintEvent*) {
  const OverlayColors colors = overlayColors(this);
  QPainter p(this);
  // The shade is filled before antialiasing is turned on, which keeps the translucent bands from
  // blending at their shared edges.
  for (const DocRect& band : resizeShade(canvasWidth_, canvasHeight_, draft_))
    p.fillRect(
        QRectF(widgetPoint({band.x, band.y}), QSizeF(band.w * pixelSize(), band.h * pixelSize())),
        QColor(0x14, 0x14, 0x1a, 0x73));
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame(widgetPoint({double(draft_.x0), double(draft_.y0)}),
                     widgetPoint({double(draft_.x1), double(draft_.y1)}));
  p.setBrush(Qt::NoBrush);
  p.setPen(overlayPen(colors.accent, 1.5, 4, 4));
  p.drawRect(frame);
  for (const ResizeHandle& h : resizeHandles()) {
    // `fx` and `fy` are fractions of the frame's size: with the left edge at 40 and a width of
    // 200, an `fx` of 0.5 puts the handle at 140.
    const QPointF at(frame.left() + frame.width() * h.fx, frame.top() + frame.height() * h.fy);
    paintSquareHandle(p, QRectF(at - QPointF(5.5, 5.5), QSizeF(11, 11)),
                      drag_ && drag_->handle == h.name, colors);
  }
}

void CanvasResizeOverlay::mousePressEvent(QMouseEvent* event) {
  event->accept();  // the canvas gets no presses while it is resized
  if (!takesPress(event)) return;
  const ResizeHandle* h = resizeHandleAt(draft_, canvasPoint(event), pixelSize());
  if (!h) return;
  drag_ = Drag{h->name, event->position(), draft_};
  showCursor(h->cursor);
  update();
}

void CanvasResizeOverlay::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_) {
    const ResizeHandle* h = resizeHandleAt(draft_, canvasPoint(event), pixelSize());
    showCursor(h ? h->cursor : std::string_view());
    return event->ignore();
  }
  // Unlike in UnderlayFrame, the travel stays in widget pixels, because dragResizeHandle is given
  // the pixel size as well.
  const QPointF delta = event->position() - drag_->start;
  const ResizeBounds next = dragResizeHandle(drag_->draft, drag_->handle, delta.x(), delta.y(),
                                             pixelSize(), modifiers(event).shift);
  // A move that leaves the bounds as they are does not call the window, but still counts as
  // handled.
  if (next != draft_) canvasWindow().setResizeDraft(next);
  handled();
}

void CanvasResizeOverlay::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (!drag_ || event->button() != Qt::LeftButton) return;
  // Ending the drag leaves the draft in place; nothing is applied to the document here.
  drag_.reset();
  handled();
}

}  // namespace zek
