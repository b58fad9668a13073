#include "canvas/render/underlay_painter.hpp"

#include <cmath>

#include "core/util/rounding.hpp"

namespace zek {

QImage desaturated(const QImage& source) {
  QImage grey = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const QRgb p = row[x];
      const int v =
          static_cast<int>(roundHalfUp(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p)));
      row[x] = qRgba(v, v, v, qAlpha(p));
    }
  }
  return grey;
}

void UnderlayPainter::paint(QPainter& painter, const UnderlayView& u, int d) {
  if (!u.source || u.source->isNull()) return;
  const QImage* picture = u.source.get();
  if (u.desaturate) {
    if (greySource_.lock() != u.source) {
      grey_ = desaturated(*u.source);
      greySource_ = u.source;
    }
    picture = &grey_;
  }
  const bool quarter = u.rot % 2 != 0;
  const double w = (quarter ? u.h : u.w) * d, h = (quarter ? u.w : u.h) * d;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.setOpacity(u.opacity);
  painter.translate((u.x + u.w / 2) * d, (u.y + u.h / 2) * d);
  painter.scale(u.flipH ? -1 : 1, u.flipV ? -1 : 1);
  painter.rotate(90.0 * u.rot);
  painter.drawImage(QRectF(-w / 2, -h / 2, w, h), *picture);
  painter.restore();
}

}  // namespace zek
