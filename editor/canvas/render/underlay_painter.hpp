#pragma once
// The placed reference picture under or over the document: smoothed, at its opacity, turned
// and mirrored about the centre of its rectangle; grey when asked, from a copy made once per
// picture.
#include <QImage>
#include <QPainter>
#include <memory>

namespace zek {

struct UnderlayView {
  std::shared_ptr<const QImage> source;
  double x = 0, y = 0, w = 0, h = 0;  // document pixels, fractions allowed
  int rot = 0;                        // quarter turns clockwise
  bool flipH = false, flipV = false;
  double opacity = 0.5;
  bool above = false;
  bool desaturate = false;
  // The same picture (by pointer) placed and drawn alike.
  friend bool operator==(const UnderlayView&, const UnderlayView&) = default;
};

// round(0.299·R + 0.587·G + 0.114·B) in every colour channel, alpha unchanged.
QImage desaturated(const QImage& source);

class UnderlayPainter {
 public:
  // Draws in canvas points (the painter's origin is the canvas's top-left).
  void paint(QPainter& painter, const UnderlayView& underlay, int pixelSize);

 private:
  std::weak_ptr<const QImage> greySource_;
  QImage grey_;
};

}  // namespace zek
