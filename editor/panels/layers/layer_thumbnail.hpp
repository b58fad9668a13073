#pragma once
// A cel's picture in a square box: the layer's crop (the whole canvas without one) scaled by
// a whole number, one filled square per opaque pixel and no smoothing, over a checkerboard,
// shrunk to fit when larger. A thumbnail is made at the size it is shown, straight from the
// indices (a shrunk one samples the pixels the painter's nearest-pixel scaling of the whole
// surface would show), so its cost follows the box, never the canvas. Thumbnails are kept per
// image, crop, canvas size, box and device pixel ratio, so one is made again only when one of
// them changed.
#include <QImage>
#include <QPainter>
#include <array>
#include <unordered_map>

#include "controller/view/document_view.hpp"
#include "core/model/canvas_size.hpp"

namespace zek {

// Each palette entry as the painter fills it on a premultiplied surface; 0 for index 0, for
// "transparent" and past the list.
using ThumbnailColors = std::array<QRgb, 256>;
ThumbnailColors thumbnailColors(const std::vector<std::string>& palette);

// The drawing surface's size: w × scale by h × scale, scale = max(1, floor(size ÷ max(w, h))).
QSize thumbnailSurfaceSize(const CanvasSize& canvas, const Rect* crop, int size);

// The thumbnail as it shows in a size × size box at `dpr` device pixels per pixel: the surface
// when it fits the box, else the surface shrunk to fit (its device pixels at that size); null
// for an empty source. Its device pixel ratio is `dpr`.
QImage thumbnailImage(const PictureRecord& picture, const ThumbnailColors& colors,
                      const CanvasSize& canvas, const Rect* crop, int size, double dpr = 1);

class ThumbnailCache {
 public:
  // Draws the picture's thumbnail into the box (checkerboard first); a null picture draws the
  // checkerboard alone.
  void draw(QPainter& painter, const QRect& box, const PicturePtr& picture,
            const CanvasSize& canvas, const RectPtr& crop);
  // Forgets pictures no longer drawn since the last call (after each paint of a new view).
  void sweep();
  std::size_t size() const { return items_.size(); }
  int drawnSurfaces() const { return drawn_; }

 private:
  struct Item {
    RectPtr crop;
    int size = 0, w = 0, h = 0;
    double dpr = 1;
    QImage shown;
    bool used = true;
    // The picture drawn, without holding it: the view cache may write a picture no view
    // holds in place, and a later record at the same address finds this one expired.
    std::weak_ptr<const PictureRecord> drawnFrom;
  };
  const ThumbnailColors& colorsOf(const PaletteHex& palette);
  std::unordered_map<const PictureRecord*, Item> items_;
  PaletteHex colorsFor_;  // the palette list `colors_` was made from
  ThumbnailColors colors_{};
  int drawn_ = 0;
};

// Checkerboard tiles of `tile` px over a rectangle.
void paintCheckerboard(QPainter& painter, const QRect& rect, int tile);

}  // namespace zek
