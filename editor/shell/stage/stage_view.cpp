#include "shell/stage/stage_view.hpp"

#include <QNativeGestureEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "core/util/rounding.hpp"

namespace zek {

StageView::StageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("stage");
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
}

void StageView::setCanvasWidget(QWidget* canvas) {
  canvas_ = canvas;
  canvas_->setParent(viewport());
  canvas_->show();
  apply();
}

QPoint StageView::canvasOffset() const {
  const StagePoint origin = model_.canvasOrigin();
  return {static_cast<int>(std::lround(origin.x - model_.scroll().left)),
          static_cast<int>(std::lround(origin.y - model_.scroll().top))};
}

ZoomAnchorMode StageView::settingMode() const {
  return centreSetting_ && centreSetting_() == "view" ? ZoomAnchorMode::View
                                                      : ZoomAnchorMode::Cursor;
}

void StageView::setCanvasSize(int width, int height) {
  model_.setCanvasSize(width, height);
  apply();
}

void StageView::setZoom(int size, std::optional<QPointF> pointer,
                        std::optional<ZoomAnchorMode> mode) {
  std::optional<StagePoint> at;
  if (pointer) at = StagePoint{pointer->x(), pointer->y()};
  model_.setZoom(size, at, mode.value_or(settingMode()));
  apply();
}

void StageView::zoomInStep() {
  model_.zoomInStep();
  apply();
}

void StageView::zoomOutStep() {
  model_.zoomOutStep();
  apply();
}

void StageView::fit() {
  model_.fit();
  apply();
}

void StageView::zoomToMarquee(QPointF a, QPointF b) {
  model_.zoomToMarquee({a.x(), a.y()}, {b.x(), b.y()});
  apply();
}

void StageView::panTo(QPoint canvasOffset) {
  const StagePoint origin = model_.canvasOrigin();
  model_.scrollTo({origin.x - canvasOffset.x(), origin.y - canvasOffset.y()});
  apply();
}

void StageView::restore(int pixelSize, std::optional<StageScroll> scroll) {
  model_.restore(pixelSize, scroll);
  apply();
}

void StageView::apply() {
  applying_ = true;
  const QSize visible = viewport()->size();
  horizontalScrollBar()->setRange(
      0, std::max(0, static_cast<int>(std::ceil(model_.contentWidth() - visible.width()))));
  verticalScrollBar()->setRange(
      0, std::max(0, static_cast<int>(std::ceil(model_.contentHeight() - visible.height()))));
  horizontalScrollBar()->setPageStep(visible.width());
  verticalScrollBar()->setPageStep(visible.height());
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(model_.scroll().left)));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(model_.scroll().top)));
  applying_ = false;
  if (canvas_) canvas_->setGeometry(viewport()->rect());
  emit placed(model_.pixelSize(), canvasOffset());
  emit viewChanged();
}

void StageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  model_.setVisibleSize(viewport()->width(), viewport()->height());
  apply();
}

void StageView::scrollContentsBy(int, int) {
  if (applying_) return;
  model_.scrollTo({static_cast<double>(horizontalScrollBar()->value()),
                   static_cast<double>(verticalScrollBar()->value())});
  apply();
}

void StageView::wheelEvent(QWheelEvent* event) {
  event->accept();
  // Scrolled pixels, positive down and right. A notch (120) is 100 px.
  const QPoint pixels = event->pixelDelta();
  const QPointF delta = pixels.isNull() ? QPointF(event->angleDelta()) * (-100.0 / 120.0)
                                        : QPointF(-pixels.x(), -pixels.y());
  const auto mods = event->modifiers();
  const WheelTurn turn{delta.x(), delta.y(),
                       mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier),
                       mods.testFlag(Qt::ShiftModifier)};
  const WheelAnswer answer =
      wheel_.turn(turn, model_.pixelSize(), wheelSetting_ ? wheelSetting_() : "scroll");
  if (answer.zoomTo) {
    setZoom(*answer.zoomTo, event->position(), std::nullopt);  // viewport coordinates
  } else if (answer.scrollX || answer.scrollY) {
    model_.scrollBy(answer.scrollX, answer.scrollY);
    apply();
  }
}

bool StageView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::BeginNativeGesture) {
      pinchBase_ = model_.pixelSize();
      pinchScale_ = 1;
    } else if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      if (pinchBase_ <= 0) pinchBase_ = model_.pixelSize();
      pinchScale_ *= 1 + gesture->value();
      setZoom(clampZoom(static_cast<int>(roundHalfUp(pinchBase_ * pinchScale_))),
              gesture->position(), std::nullopt);
    }
    event->accept();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace zek
