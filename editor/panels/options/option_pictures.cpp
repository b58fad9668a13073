// The small pictures of the bar's segments.
#include <QPainter>

#include "core/raster/dither.hpp"
#include "panels/options/options_builder.hpp"
#include "panels/options/options_rules.hpp"

namespace zek {

// The painter works in logical pixels once the ratio is set: at dpr 2 the pixmap is 32 × 24 device
// pixels, yet the cells still fill 16 × 12. An unknown id gives a transparent picture of the same
// size.
QPixmap ditherPatternPicture(std::string_view id, const QColor& ink, qreal dpr) {
  // 8 × 6 cells of 2 px.
  QPixmap pix(static_cast<int>(16 * dpr), static_cast<int>(12 * dpr));
  pix.setDevicePixelRatio(dpr);
  pix.fill(Qt::transparent);
  const DitherMask* mask = ditherMask(id);
  if (!mask) return pix;
  QPainter p(&pix);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      if (ditherMaskAt(*mask, x, y)) p.fillRect(QRectF(x * 2, y * 2, 2, 2), ink);
  return pix;
}

QPixmap stairPicture(const std::vector<int>& runs, const QColor& ink, qreal dpr) {
  // 12 × 5 grid cells of 2 px.
  QPixmap pix(static_cast<int>(24 * dpr), static_cast<int>(10 * dpr));
  pix.setDevicePixelRatio(dpr);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  // stairIconCells keeps its cells within the 12 × 5 grid, so no rectangle falls outside; empty
  // runs leave the picture transparent.
  for (const GridCell& c : stairIconCells(runs)) p.fillRect(QRectF(c.x * 2, c.y * 2, 2, 2), ink);
  return pix;
}

QPixmap brushPicture(const CustomBrush& brush, int box, qreal dpr) {
  // An 8 × 4 brush in a box of 22 gets scale 2, so 16 × 8 logical pixels; at dpr 2 each cell
  // becomes 4 device pixels wide.
  const PreviewSize size = brushPreviewSize(brush.w, brush.h, box);
  // At least 1 × 1, since an image with a zero side is null; the loops then paint nothing.
  QImage image(std::max(1, brush.w), std::max(1, brush.h), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < brush.h; ++y)
    for (int x = 0; x < brush.w; ++x) {
      const auto index = static_cast<std::size_t>(y * brush.w + x);
      // Cells are stored row by row. Those without a colour, or beyond the end of a short list,
      // stay transparent.
      if (index < brush.cells.size() && brush.cells[index])
        image.setPixelColor(x, y, QColor(qs(*brush.cells[index])));
    }
  // Pixelated: every brush cell a block of device pixels.
  const QImage scaled =
      image.scaled(static_cast<int>(size.width * dpr), static_cast<int>(size.height * dpr),
                   Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QPixmap pix = QPixmap::fromImage(scaled);
  pix.setDevicePixelRatio(dpr);
  return pix;
}

QPixmap colorChip(const std::string& color, int size, qreal dpr) {
  QPixmap pix(static_cast<int>(size * dpr), static_cast<int>(size * dpr));
  pix.setDevicePixelRatio(dpr);
  pix.fill(QColor(qs(color)));
  return pix;
}

QPixmap rampChips(const RampChips& ramp) {
  QPixmap both(40, 20);
  both.setDevicePixelRatio(2);
  both.fill(Qt::transparent);
  QPainter p(&both);
  // Positions are logical: the second chip at 10 starts at device pixel 20, the middle of the 40.
  p.drawPixmap(0, 0, colorChip(ramp.first, 10, 2));
  p.drawPixmap(10, 0, colorChip(ramp.last, 10, 2));
  return both;
}

}  // namespace zek
