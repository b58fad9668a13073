#include "panels/layers/layer_thumbnail.hpp"

#include <algorithm>
#include <cmath>

namespace zek {

namespace {

// "#rrggbb" or "#rrggbbaa" as a colour; "transparent" and anything else as none.
std::optional<QColor> paletteColor(const std::string& text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  QColor c(QString::fromStdString(text.substr(0, 7)));
  if (!c.isValid()) return std::nullopt;
  if (text.size() == 9) c.setAlpha(std::stoi(text.substr(7, 2), nullptr, 16));
  return c;
}

// For each of `shown` device pixels, the surface pixel (of `length`) that the painter's
// nearest-pixel scaling of the whole surface onto an unclipped, pixel-aligned target shows
// there, in 16.16 fixed point as it steps; -1 where it leaves the pixel undrawn (its last one
// when rounding would step past the surface).
std::vector<int> nearestPixels(int length, int shown) {
  std::vector<int> at(static_cast<std::size_t>(shown), -1);
  const double ratio = static_cast<double>(length) / shown;
  const auto step = static_cast<std::uint32_t>(static_cast<int>(65536 * ratio));
  const auto first =
      static_cast<std::uint32_t>(static_cast<int>(std::ceil(0.5 * ratio * 65536)) - 1);
  int count = shown;
  const int last = static_cast<int>((first + step * static_cast<std::uint32_t>(count - 1)) >> 16);
  if (last < 0 || last >= length) --count;
  for (int k = 0; k < count; ++k)
    at[static_cast<std::size_t>(k)] =
        static_cast<int>((first + step * static_cast<std::uint32_t>(k)) >> 16);
  return at;
}

// The surface's pixel (x, y): the colour of the source pixel it shows, 0 off the canvas.
struct SurfaceReader {
  const Bytes& px;
  const ThumbnailColors& colors;
  const CanvasSize& canvas;
  Rect src;
  int scale;
  QRgb operator()(int x, int y) const {
    const int sx = src.x + x / scale, sy = src.y + y / scale;
    if (sx < 0 || sx >= canvas.width || sy < 0 || sy >= canvas.height) return 0;
    const std::size_t at = static_cast<std::size_t>(sy) * canvas.width + sx;
    return at < px.size() ? colors[px[at]] : 0;
  }
};

}  // namespace

ThumbnailColors thumbnailColors(const std::vector<std::string>& palette) {
  // Filled by the painter as the surface's squares were, so translucent entries premultiply
  // exactly as they did.
  QImage row(256, 1, QImage::Format_ARGB32_Premultiplied);
  row.fill(Qt::transparent);
  {
    QPainter p(&row);
    p.setPen(Qt::NoPen);
    for (std::size_t i = 1; i < palette.size() && i < 256; ++i)
      if (const auto c = paletteColor(palette[i])) p.fillRect(static_cast<int>(i), 0, 1, 1, *c);
  }
  ThumbnailColors colors{};
  const auto* line = reinterpret_cast<const QRgb*>(row.constScanLine(0));
  std::copy(line, line + 256, colors.begin());
  colors[0] = 0;
  return colors;
}

QSize thumbnailSurfaceSize(const CanvasSize& canvas, const Rect* crop, int size) {
  const Rect src = crop ? *crop : Rect{0, 0, canvas.width, canvas.height};
  if (src.w <= 0 || src.h <= 0) return {};
  const int scale = std::max(1, size / std::max(src.w, src.h));
  return {src.w * scale, src.h * scale};
}

QImage thumbnailImage(const PictureRecord& picture, const ThumbnailColors& colors,
                      const CanvasSize& canvas, const Rect* crop, int size, double dpr) {
  const QSize surface = thumbnailSurfaceSize(canvas, crop, size);
  if (surface.isEmpty() || !picture.pixels) return {};
  const Rect src = crop ? *crop : Rect{0, 0, canvas.width, canvas.height};
  const SurfaceReader read{*picture.pixels, colors, canvas, src, surface.width() / src.w};
  QSize shown = surface;
  const bool shrunk = shown.width() > size || shown.height() > size;
  if (shrunk) shown.scale(size, size, Qt::KeepAspectRatio);
  // At a device pixel ratio above 1 the painter scales to the device pixels.
  const QSize device(static_cast<int>(std::lround(shown.width() * dpr)),
                     static_cast<int>(std::lround(shown.height() * dpr)));
  if (device.isEmpty()) return {};
  QImage out(device, QImage::Format_ARGB32_Premultiplied);
  out.setDevicePixelRatio(dpr);
  if (!shrunk && dpr == 1) {
    for (int y = 0; y < device.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < device.width(); ++x) line[x] = read(x, y);
    }
    return out;
  }
  const std::vector<int> xs = nearestPixels(surface.width(), device.width());
  const std::vector<int> ys = nearestPixels(surface.height(), device.height());
  for (int y = 0; y < device.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    const int sy = ys[static_cast<std::size_t>(y)];
    for (int x = 0; x < device.width(); ++x) {
      const int sx = xs[static_cast<std::size_t>(x)];
      line[x] = sy < 0 || sx < 0 ? 0 : read(sx, sy);
    }
  }
  return out;
}

void paintCheckerboard(QPainter& painter, const QRect& rect, int tile) {
  painter.save();
  painter.setClipRect(rect);
  painter.fillRect(rect, QColor(0xf2, 0xf2, 0xf2));
  for (int y = 0; y * tile < rect.height(); ++y)
    for (int x = (y % 2); x * tile < rect.width(); x += 2)
      painter.fillRect(rect.x() + x * tile, rect.y() + y * tile, tile, tile,
                       QColor(0xd6, 0xd6, 0xd6));
  painter.restore();
}

const ThumbnailColors& ThumbnailCache::colorsOf(const PaletteHex& palette) {
  if (palette != colorsFor_ || !palette) {
    colors_ = palette ? thumbnailColors(*palette) : ThumbnailColors{};
    colorsFor_ = palette;
  }
  return colors_;
}

void ThumbnailCache::draw(QPainter& painter, const QRect& box, const PicturePtr& picture,
                          const CanvasSize& canvas, const RectPtr& crop) {
  paintCheckerboard(painter, box, 10);
  if (!picture) return;
  const double dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  Item& item = items_[picture.get()];
  if (item.drawnFrom.lock() != picture || item.crop != crop || item.size != box.width() ||
      item.w != canvas.width || item.h != canvas.height || item.dpr != dpr) {
    item = Item{
        crop,
        box.width(),
        canvas.width,
        canvas.height,
        dpr,
        thumbnailImage(*picture, colorsOf(picture->palette), canvas, crop.get(), box.width(), dpr),
        true};
    item.drawnFrom = picture;
    ++drawn_;
  }
  item.used = true;
  if (item.shown.isNull()) return;
  const QSize shown = item.shown.deviceIndependentSize().toSize();
  const QRect target(box.x() + (box.width() - shown.width()) / 2,
                     box.y() + (box.height() - shown.height()) / 2, shown.width(), shown.height());
  painter.drawImage(target, item.shown);
}

void ThumbnailCache::sweep() {
  for (auto it = items_.begin(); it != items_.end();) {
    if (!it->second.used)
      it = items_.erase(it);
    else
      (it++)->second.used = false;
  }
}

}  // namespace zek
