#include "ui/widgets/icons.hpp"

#include <QPainter>
#include <QSvgRenderer>
#include <string>

namespace zek {

std::string_view embeddedPanelIcon(std::string_view name);

std::string_view panelIconSvg(std::string_view name) {
  return embeddedPanelIcon(std::string(name) + ".svg");
}

QPixmap panelIconPixmap(std::string_view name, const QColor& color, int size, qreal dpr) {
  const int device = static_cast<int>(size * dpr);
  QPixmap pixmap(device, device);
  pixmap.fill(Qt::transparent);
  const std::string_view svg = panelIconSvg(name);
  if (!svg.empty()) {
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    QPainter painter(&pixmap);
    // Whole device pixels per icon pixel when the size allows, so edges stay sharp.
    const int unit = std::max(1, device / 16);
    const int side = device >= 16 ? unit * 16 : device;
    const int offset = (device - side) / 2;
    renderer.render(&painter, QRectF(offset, offset, side, side));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
  }
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

QIcon panelIcon(std::string_view name, const QColor& color, int size) {
  QIcon icon;
  icon.addPixmap(panelIconPixmap(name, color, size, 1.0));
  icon.addPixmap(panelIconPixmap(name, color, size, 2.0));
  return icon;
}

}  // namespace zek
