#include "panels/common/panel_icons.hpp"

#include <QAbstractButton>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "panels/common/panel_theme.hpp"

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

namespace {
void tintThemedIcon(QAbstractButton& button) {
  const QString name = button.property("themedIcon").toString();
  if (name.isEmpty()) return;
  const PanelTheme& t = panelThemeFor(&button);
  const QColor ink = button.property("active").toBool() ? t.accentText : (button.isEnabled() ? t.text : t.textDim);
  const int size = button.property("themedIconSize").toInt();
  button.setIcon(panelIcon(name.toStdString(), ink, size));
  button.setIconSize({size, size});
}
}  // namespace

void setThemedIcon(QAbstractButton& button, std::string_view name, int size) {
  button.setProperty("themedIcon", QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  button.setProperty("themedIconSize", size);
  tintThemedIcon(button);
}

void retintThemedIcons(QWidget& root) {
  if (auto* self = qobject_cast<QAbstractButton*>(&root)) tintThemedIcon(*self);
  for (QAbstractButton* b : root.findChildren<QAbstractButton*>()) tintThemedIcon(*b);
}

}  // namespace zek
