/*
 * Draws a document's composite centred in the widget, enlarged by whole steps over a checkerboard.
 * setView only stores the view and asks for a repaint; the conversion to a QImage waits until
 * paintEvent, which calls rebuild before it draws.
 */
#include "shell/preview/document_preview.hpp"

#include <QPainter>
#include <algorithm>

namespace zek {

DocumentPreview::DocumentPreview(DocumentViewPtr view, QWidget* parent)
    : QWidget(parent), view_(std::move(view)) {
  setObjectName("documentPreview");
}

void DocumentPreview::setView(DocumentViewPtr view) {
  if (view == view_) return;
  view_ = std::move(view);
  update();
}

void DocumentPreview::setCheckerboard(int cell, QColor light, QColor dark) {
  // paintEvent steps and divides by the cell size, so zero would loop forever.
  checkerCell_ = std::max(1, cell);
  checkerLight_ = light;
  checkerDark_ = dark;
  update();
}

int DocumentPreview::zoom() const {
  if (!view_ || !view_->canvasSize) return 1;
  const CanvasSize& size = *view_->canvasSize;
  if (size.width <= 0 || size.height <= 0) return 1;
  // In a 200x100 widget a 64x48 canvas gives 200 / 64 = 3 and 100 / 48 = 2, so 2. A canvas larger
  // than the widget gives 0, raised to 1.
  return std::max(1, std::min(width() / size.width, height() / size.height));
}

// A composite the view shares with the one drawn before is not converted again.
void DocumentPreview::rebuild() {
  const CompositePtr composite = view_ ? view_->compositePixels : nullptr;
  if (composite == drawn_ && !picture_.isNull()) return;
  drawn_ = composite;
  picture_ = QImage();
  if (!composite || !view_->canvasSize) return;
  const int w = view_->canvasSize->width, h = view_->canvasSize->height;
  // QImage reads w * h * 4 bytes unchecked, so a buffer of another length is refused.
  if (w <= 0 || h <= 0 || composite->size() != static_cast<std::size_t>(w) * h * 4) return;
  const QImage image(composite->data(), w, h, w * 4, QImage::Format_RGBA8888);
  picture_ = image.copy();  // the picture owns its pixels
}

void DocumentPreview::paintEvent(QPaintEvent*) {
  rebuild();
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (picture_.isNull()) return;
  const int z = zoom();
  const QRect target((width() - picture_.width() * z) / 2, (height() - picture_.height() * z) / 2,
                     picture_.width() * z, picture_.height() * z);
  painter.save();
  // The last squares may stick out past the picture; the clip cuts them.
  painter.setClipRect(target);
  for (int y = target.top(); y <= target.bottom(); y += checkerCell_) {
    for (int x = target.left(); x <= target.right(); x += checkerCell_) {
      const bool dark =
          ((x - target.left()) / checkerCell_ + (y - target.top()) / checkerCell_) % 2;
      painter.fillRect(x, y, checkerCell_, checkerCell_, dark ? checkerDark_ : checkerLight_);
    }
  }
  painter.restore();
  painter.drawImage(target, picture_);
}

}  // namespace zek
