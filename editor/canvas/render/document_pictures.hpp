#pragma once
// The document-size pictures the canvas scales: each composite converted once from straight
// RGBA to premultiplied ARGB32 (an unchanged composite, compared by pointer, is never
// converted again), and the tinted silhouettes of the onion skins.
#include <QImage>
#include <list>
#include <string>

#include "controller/view/document_view.hpp"

namespace zek {

class DocumentPictures {
 public:
  // The composite as a premultiplied picture; null when its length is not width × height × 4.
  const QImage* picture(const CompositePtr& pixels, int width, int height);
  // Every pixel with alpha above 0 becomes the tint (a colour text); null for a wrong length.
  const QImage* silhouette(const CompositePtr& pixels, int width, int height,
                           const std::string& tint);
  // Drops the pictures not asked for since the last call.
  void prune();

 private:
  struct Entry {
    CompositePtr source;
    std::string tint;  // empty for the composite itself
    QImage image;
    bool used = true;
  };
  const QImage* find(const CompositePtr& pixels, int width, int height, const std::string& tint);
  std::list<Entry> entries_;  // stable addresses
};

}  // namespace zek
