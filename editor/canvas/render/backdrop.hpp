#pragma once
// The scaled document under the overlays: the checkerboard fixed to the widget, then each
// document-size layer over it, scaled by nearest neighbour. Rows that repeat (the same
// document row on the same checker row) are copied instead of computed again, so a repaint
// at zoom D computes about one row in min(D, checker size).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

namespace zek {

// The pixel grid laid into the scaled picture: the widget column and row of every document
// pixel's left and top edge blended once with `color` (premultiplied ARGB), crossings too.
struct BakedGrid {
  std::uint32_t color = 0;
};

struct Checker {
  int size = 8;
  std::uint32_t color1 = 0xffe0e2e8;  // opaque ARGB
  std::uint32_t color2 = 0xffffffff;
};

// Fills `target` (the size of `region`, premultiplied ARGB32) with the part of the canvas
// under `region` (widget pixels). The canvas's top-left lies at `origin`; `layers` are
// premultiplied pictures of the document size, bottom first. Pixels of the region off the
// canvas are left as they are.
void paintBackdrop(QImage& target, const QRect& region, QPoint origin, int pixelSize,
                   const std::vector<const QImage*>& layers, const Checker& checker,
                   std::optional<BakedGrid> grid = std::nullopt);

// The checkerboard alone over a widget region (behind tile repeats).
void paintChecker(QImage& target, const QRect& region, const Checker& checker);

}  // namespace zek
