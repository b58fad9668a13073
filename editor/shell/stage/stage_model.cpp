#include "shell/stage/stage_model.hpp"

#include <algorithm>

namespace zek {

StagePoint stagePadding(double visibleW, double visibleH) {
  return {std::max(40.0, visibleW - 48), std::max(40.0, visibleH - 48)};
}

double StageModel::contentWidth() const {
  return canvasW_ * static_cast<double>(pixelSize_) + 2 * padding().x;
}

double StageModel::contentHeight() const {
  return canvasH_ * static_cast<double>(pixelSize_) + 2 * padding().y;
}

StagePoint StageModel::documentAt(StagePoint stage) const {
  const StagePoint pad = padding();
  return {(scroll_.left + stage.x - pad.x) / pixelSize_,
          (scroll_.top + stage.y - pad.y) / pixelSize_};
}

void StageModel::clampScroll() {
  scroll_.left = std::clamp(scroll_.left, 0.0, std::max(0.0, contentWidth() - visibleW_));
  scroll_.top = std::clamp(scroll_.top, 0.0, std::max(0.0, contentHeight() - visibleH_));
}

void StageModel::setCanvasSize(int width, int height) {
  canvasW_ = std::max(1, width);
  canvasH_ = std::max(1, height);
  clampScroll();
}

void StageModel::setVisibleSize(double width, double height) {
  if (width == visibleW_ && height == visibleH_) return;
  const StagePoint oldPad = padding();
  // The view anchor: the point of the canvas area at the centre of the view.
  const StagePoint anchor{scroll_.left + visibleW_ / 2 - oldPad.x,
                          scroll_.top + visibleH_ / 2 - oldPad.y};
  visibleW_ = width;
  visibleH_ = height;
  if (!centred_ && width > 0) {
    centred_ = true;
    centre();
    return;
  }
  const StagePoint pad = padding();
  scroll_ = {pad.x + anchor.x - width / 2, pad.y + anchor.y - height / 2};
  clampScroll();
}

void StageModel::scrollTo(StageScroll scroll) {
  scroll_ = scroll;
  clampScroll();
}

void StageModel::centre() {
  scroll_ = {std::max(0.0, (contentWidth() - visibleW_) / 2),
             std::max(0.0, (contentHeight() - visibleH_) / 2)};
}

void StageModel::setSizeOnly(int size) {
  pixelSize_ = clampZoom(size);
  clampScroll();
}

void StageModel::keepAnchor(StagePoint anchor, StagePoint doc, int size) {
  pixelSize_ = size;
  const StagePoint pad = padding();
  scroll_ = {pad.x + doc.x * size - anchor.x, pad.y + doc.y * size - anchor.y};
  clampScroll();
}

void StageModel::setZoom(int size, std::optional<StagePoint> pointer, ZoomAnchorMode mode) {
  size = clampZoom(size);
  if (size == pixelSize_) return;
  const StagePoint anchor = mode == ZoomAnchorMode::Cursor && pointer
                                ? *pointer
                                : StagePoint{visibleW_ / 2, visibleH_ / 2};
  keepAnchor(anchor, documentAt(anchor), size);
}

void StageModel::fit() {
  const int size = fitZoom(visibleW_ - 80, visibleH_ - 80, canvasW_, canvasH_);
  pixelSize_ = size;
  centre();
}

void StageModel::zoomToMarquee(StagePoint a, StagePoint b) {
  const StagePoint da = documentAt(a);
  const StagePoint db = documentAt(b);
  const ZoomTarget target = zoomToRect(visibleW_, visibleH_, da.x, da.y, db.x, db.y);
  keepAnchor({visibleW_ / 2, visibleH_ / 2}, {target.centerX, target.centerY}, target.pixelSize);
}

void StageModel::restore(int pixelSize, std::optional<StageScroll> scroll) {
  pixelSize_ = clampZoom(pixelSize);
  if (scroll) {
    scrollTo(*scroll);
  } else {
    centre();
  }
}

}  // namespace zek
