#include "canvas/render/backdrop.hpp"

#include <algorithm>
#include <cstring>

namespace zek {

namespace {

inline int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Premultiplied source over destination.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  const std::uint32_t inv = 255 - a;
  std::uint32_t rb = (dst & 0x00ff00ff) * inv + 0x00800080;
  rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
  std::uint32_t ag = ((dst >> 8) & 0x00ff00ff) * inv + 0x00800080;
  ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
  return src + (rb | ag);
}

// A solid line's pixel over the destination, rounded as the raster painter rounds it.
inline std::uint32_t lineOver(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t inv = 255 - (src >> 24);
  std::uint32_t rb = (dst & 0x00ff00ff) * inv;
  rb = ((rb + ((rb >> 8) & 0x00ff00ff) + 0x00800080) >> 8) & 0x00ff00ff;
  std::uint32_t ag = ((dst >> 8) & 0x00ff00ff) * inv;
  ag = ((ag + ((ag >> 8) & 0x00ff00ff) + 0x00800080) >> 8) & 0x00ff00ff;
  return src + (rb | (ag << 8));
}

}  // namespace

void paintChecker(QImage& target, const QRect& region, const Checker& checker) {
  const int cs = std::max(1, checker.size);
  for (int ty = 0; ty < region.height(); ++ty) {
    auto* row = reinterpret_cast<std::uint32_t*>(target.scanLine(ty));
    const int rowParity = floorDiv(region.y() + ty, cs) & 1;
    for (int tx = 0; tx < region.width(); ++tx) {
      const int parity = (floorDiv(region.x() + tx, cs) & 1) ^ rowParity;
      row[tx] = parity ? checker.color2 : checker.color1;
    }
  }
}

void paintBackdrop(QImage& target, const QRect& region, QPoint origin, int d,
                   const std::vector<const QImage*>& layers, const Checker& checker,
                   std::optional<BakedGrid> grid) {
  if (layers.empty() || region.isEmpty()) return;
  const int docW = layers.front()->width(), docH = layers.front()->height();
  const QRect canvas(origin, QSize(docW * d, docH * d));
  const QRect area = region & canvas;
  if (area.isEmpty()) return;
  const int cs = std::max(1, checker.size);
  const int x0 = area.x() - region.x(), width = area.width();
  std::vector<int> docX(width), colParity(width);
  std::vector<int> gridCols;
  std::vector<std::uint8_t> onGridCol(grid ? width : 0);
  for (int i = 0; i < width; ++i) {
    const int cx = area.x() + i - origin.x();
    docX[i] = cx / d;
    colParity[i] = floorDiv(area.x() + i, cs) & 1;
    if (grid && cx % d == 0) gridCols.push_back(i), onGridCol[i] = 1;
  }
  // One row of each distinct (document row, checker row) is computed; the rows below it that
  // show the same are copies. A grid row is the plain row with the line colour over the pixels
  // that no grid column covers yet (a crossing is blended once, as one stroked path).
  std::vector<std::uint32_t> plain(static_cast<std::size_t>(width));
  int plainDocY = -1, plainParity = -1;
  for (int wy = area.y(); wy <= area.bottom(); ++wy) {
    auto* row = reinterpret_cast<std::uint32_t*>(target.scanLine(wy - region.y())) + x0;
    const int cy = wy - origin.y();
    const int docY = cy / d;
    const int parity = floorDiv(wy, cs) & 1;
    const bool gridRow = grid && cy % d == 0;
    if (docY != plainDocY || parity != plainParity) {
      for (int i = 0; i < width; ++i) plain[i] = (colParity[i] ^ parity) ? checker.color2 : checker.color1;
      for (const QImage* layer : layers) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(layer->constScanLine(docY));
        for (int i = 0; i < width; ++i) plain[i] = over(src[docX[i]], plain[i]);
      }
      for (int i : gridCols) plain[i] = lineOver(grid->color, plain[i]);
      plainDocY = docY, plainParity = parity;
    }
    if (gridRow) {
      for (int i = 0; i < width; ++i) row[i] = onGridCol[i] ? plain[i] : lineOver(grid->color, plain[i]);
      continue;
    }
    std::memcpy(row, plain.data(), static_cast<std::size_t>(width) * 4);
  }
}

}  // namespace zek
