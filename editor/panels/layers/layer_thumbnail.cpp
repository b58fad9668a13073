#include "panels/layers/layer_thumbnail.hpp"

#include <algorithm>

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

}  // namespace

QImage thumbnailSurface(const PictureRecord& picture, const CanvasSize& canvas, const Rect* crop,
                        int size) {
  const Rect src = crop ? *crop : Rect{0, 0, canvas.width, canvas.height};
  if (src.w <= 0 || src.h <= 0 || !picture.pixels) return {};
  const int scale = std::max(1, size / std::max(src.w, src.h));
  QImage surface(src.w * scale, src.h * scale, QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::transparent);
  std::vector<std::optional<QColor>> colors;
  if (picture.palette)
    for (const std::string& text : *picture.palette) colors.push_back(paletteColor(text));
  const Bytes& px = *picture.pixels;
  QPainter p(&surface);
  p.setPen(Qt::NoPen);
  for (int y = 0; y < src.h; ++y) {
    const int sy = src.y + y;
    if (sy < 0 || sy >= canvas.height) continue;
    for (int x = 0; x < src.w; ++x) {
      const int sx = src.x + x;
      if (sx < 0 || sx >= canvas.width) continue;
      const std::size_t at = static_cast<std::size_t>(sy) * canvas.width + sx;
      const int index = at < px.size() ? px[at] : 0;
      if (index == 0 || index >= static_cast<int>(colors.size()) || !colors[index]) continue;
      p.fillRect(x * scale, y * scale, scale, scale, *colors[index]);
    }
  }
  return surface;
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

void ThumbnailCache::draw(QPainter& painter, const QRect& box, const PicturePtr& picture,
                          const CanvasSize& canvas, const RectPtr& crop) {
  paintCheckerboard(painter, box, 10);
  if (!picture) return;
  Item& item = items_[picture.get()];
  if (!item.keep || item.crop != crop || item.size != box.width() || item.w != canvas.width ||
      item.h != canvas.height) {
    item = Item{crop,
                box.width(),
                canvas.width,
                canvas.height,
                thumbnailSurface(*picture, canvas, crop.get(), box.width()),
                true};
    item.keep = picture;
    ++drawn_;
  }
  item.used = true;
  if (item.surface.isNull()) return;
  QSize shown = item.surface.size();
  if (shown.width() > box.width() || shown.height() > box.height())
    shown.scale(box.size(), Qt::KeepAspectRatio);
  const QRect target(box.x() + (box.width() - shown.width()) / 2,
                     box.y() + (box.height() - shown.height()) / 2, shown.width(), shown.height());
  painter.drawImage(target, item.surface);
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
