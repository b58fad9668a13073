// The navigation overlay: while the hand or zoom tool is chosen or Space is held, presses on
// the view pan it or ask the host to zoom; nothing reaches the canvas.
#include <QMouseEvent>
#include <cmath>

#include "canvas/view/canvas_view.hpp"
#include "core/util/rounding.hpp"

namespace zek {

bool CanvasView::navPress(QMouseEvent* event) {
  const std::string mode = navigationMode();
  if (mode.empty()) return false;
  nav_.alt = event->modifiers().testFlag(Qt::AltModifier);
  if (event->button() == Qt::RightButton) {
    nav_ = Navigation{.alt = nav_.alt};
    return true;
  }
  if (event->button() != Qt::LeftButton) return true;
  nav_.dragging = true;
  nav_.start = nav_.current = mapTo(window(), event->position().toPoint());
  nav_.startOrigin = origin();
  nav_.startSize = pixelSize_;
  nav_.panning = mode == "pan";
  nav_.scrub = nav_.marquee = false;
  return true;
}

bool CanvasView::navMove(QMouseEvent* event) {
  const std::string mode = navigationMode();
  if (mode.empty()) return false;
  nav_.alt = event->modifiers().testFlag(Qt::AltModifier);
  if (!nav_.dragging) return true;
  nav_.current = mapTo(window(), event->position().toPoint());
  const QPoint delta = nav_.current - nav_.start;
  const bool far = std::hypot(delta.x(), delta.y()) > 4;
  if (mode == "pan") {
    setOrigin(nav_.startOrigin + delta);
    emit originChanged(origin());
  } else if (mode == "loupe") {
    if (far) nav_.scrub = true;
    if (nav_.scrub) {
      const int n = delta.x() - delta.y();
      const int size =
          std::clamp(static_cast<int>(roundHalfUp(nav_.startSize * std::exp(0.01 * n))), 1, 40);
      canvasWindow_->zoomScrub(nav_.start.x(), nav_.start.y(), size);
    }
  } else if (far) {
    nav_.marquee = true;
  }
  return true;
}

bool CanvasView::navRelease(QMouseEvent* event) {
  const std::string mode = navigationMode();
  if (mode.empty() || !nav_.dragging) return !mode.empty();
  if (event->button() != Qt::LeftButton) return true;
  const Navigation done = nav_;
  nav_ = Navigation{.alt = nav_.alt};
  if (mode == "pan" || done.scrub) return true;
  const QPoint at = mapTo(window(), event->position().toPoint());
  if (done.marquee)
    canvasWindow_->zoomToMarquee(done.start.x(), done.start.y(), at.x(), at.y());
  else
    canvasWindow_->zoomStep(at.x(), at.y(), done.alt);
  return true;
}

}  // namespace zek
