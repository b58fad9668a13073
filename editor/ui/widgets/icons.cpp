#include "ui/widgets/icons.hpp"

#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <string>
#include <tuple>

namespace zek {

std::string_view embeddedPanelIcon(std::string_view name);

namespace {

// An icon drawn once for each name, ink, size and pixel ratio: the panels ask for the same few
// again on every redraw, and drawing the SVG is most of what a redraw of a button costs.
// Icons are drawn on the interface thread only. The inks come from the themes, so the set
// stays small; should it grow past its bound all the same, it starts over.
using IconKey = std::tuple<std::string, QRgb, int, qreal>;
constexpr std::size_t kIconCacheBound = 1024;

template <class Value>
std::map<IconKey, Value>& iconCache() {
  static std::map<IconKey, Value> cache;
  return cache;
}

template <class Value, class Draw>
const Value& cached(IconKey key, Draw draw) {
  auto& cache = iconCache<Value>();
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() >= kIconCacheBound) cache.clear();
  return cache.emplace(std::move(key), draw()).first->second;
}

QPixmap drawIcon(std::string_view name, const QColor& color, int size, qreal dpr) {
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

}  // namespace

std::string_view panelIconSvg(std::string_view name) {
  return embeddedPanelIcon(std::string(name) + ".svg");
}

QPixmap panelIconPixmap(std::string_view name, const QColor& color, int size, qreal dpr) {
  return cached<QPixmap>({std::string(name), color.rgba(), size, dpr},
                         [&] { return drawIcon(name, color, size, dpr); });
}

QIcon panelIcon(std::string_view name, const QColor& color, int size) {
  return cached<QIcon>({std::string(name), color.rgba(), size, 0.0}, [&] {
    QIcon icon;
    icon.addPixmap(panelIconPixmap(name, color, size, 1.0));
    icon.addPixmap(panelIconPixmap(name, color, size, 2.0));
    return icon;
  });
}

}  // namespace zek
