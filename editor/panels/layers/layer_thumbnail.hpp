#pragma once
// A cel's picture in a square box: the layer's crop (the whole canvas without one) scaled by
// a whole number, one filled square per opaque pixel and no smoothing, over a checkerboard,
// shrunk to fit when larger. Pictures are kept per image, crop, canvas size and box, so a
// thumbnail is drawn again only when one of them changed.
#include <QImage>
#include <QPainter>
#include <unordered_map>

#include "controller/view/document_view.hpp"
#include "core/model/canvas_size.hpp"

namespace zek {

// The drawing surface: w × scale by h × scale, scale = max(1, floor(size ÷ max(w, h))).
QImage thumbnailSurface(const PictureRecord& picture, const CanvasSize& canvas, const Rect* crop,
                        int size);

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
    QImage surface;
    bool used = true;
    PicturePtr keep;  // holds the picture so its address is not reused while cached
  };
  std::unordered_map<const PictureRecord*, Item> items_;
  int drawn_ = 0;
};

// Checkerboard tiles of `tile` px over a rectangle.
void paintCheckerboard(QPainter& painter, const QRect& rect, int tile);

}  // namespace zek
