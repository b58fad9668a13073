#pragma once
// The document-size pictures the canvas scales: each composite converted from straight RGBA to
// premultiplied ARGB32 where it is drawn (an unchanged composite, compared by pointer, is never
// converted again there), into the buffer of the composite it replaces, so that a change costs
// the part on screen rather than the canvas; and the tinted silhouettes of the onion skins.
#include <QImage>
#include <QRegion>
#include <list>
#include <string>

#include "controller/view/document_view.hpp"

namespace zek {

// Converts the rectangle of a straight RGBA composite `width` pixels wide into the same place
// of `to`, a premultiplied ARGB32 picture of its size, as Qt converts a whole picture.
void convertRgbaRect(const Bytes& rgba, int width, const QRect& rect, QImage& to);

class DocumentPictures {
 public:
  // The composite as a premultiplied picture, converted at least over `needed` (document
  // pixels; elsewhere it may hold older pixels); null when its length is not width × height × 4.
  const QImage* picture(const CompositePtr& pixels, int width, int height, const QRect& needed);
  // The same converted over the whole canvas.
  const QImage* picture(const CompositePtr& pixels, int width, int height) {
    return picture(pixels, width, height, QRect(0, 0, width, height));
  }
  // Every pixel with alpha above 0 becomes the tint (a colour text); null for a wrong length.
  const QImage* silhouette(const CompositePtr& pixels, int width, int height,
                           const std::string& tint);
  // Drops the pictures not asked for since the last call.
  void prune();
  // Lets go of every composite converted, keeping the pictures for the next ones to lend.
  void letGo();

 private:
  struct Entry {
    CompositePtr source;
    std::string tint;  // empty for the composite itself
    QImage image;
    bool used = true;
    QRegion converted;  // a composite's: where `image` holds `source`
  };
  const QImage* find(const CompositePtr& pixels, int width, int height, const std::string& tint);
  std::list<Entry> entries_;  // stable addresses
};

}  // namespace zek
