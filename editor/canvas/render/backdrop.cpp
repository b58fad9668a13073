#include "canvas/render/backdrop.hpp"

#include <algorithm>
#include <cstring>

namespace zek {

namespace {

inline int floorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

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
  // The row splits into runs of one document column on one checker column; a run starting a
  // document column starts with the grid column.
  struct Run {
    int start, length, pick;  // pick: 2 · (document column − first) + checker parity
    bool gridColumn;
  };
  std::vector<Run> runs;
  const int firstCol = (area.x() - origin.x()) / d, lastCol = (area.right() - origin.x()) / d;
  for (int i = 0; i < width;) {
    const int wx = area.x() + i, cx = wx - origin.x();
    const int length = std::min({width - i, d - cx % d, cs - (wx - floorDiv(wx, cs) * cs)});
    runs.push_back(
        {i, length, 2 * (cx / d - firstCol) + (floorDiv(wx, cs) & 1), grid && cx % d == 0});
    i += length;
  }
  // Per document column of the row: the pixel over each checker colour, and the same with the
  // grid line over it (blended once, crossings too). A row is then filled run by run; a grid
  // row is all lined, the other rows are lined only in the grid columns.
  std::vector<std::uint32_t> both(static_cast<std::size_t>(lastCol - firstCol + 1) * 2);
  std::vector<std::uint32_t> lined(grid ? both.size() : 0);
  std::vector<std::uint32_t> plain(static_cast<std::size_t>(width));
  std::uint32_t* const plainRow = plain.data();
  uchar* const bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  int plainDocY = -1, plainParity = -1, bothDocY = -1;
  for (int wy = area.y(); wy <= area.bottom(); ++wy) {
    auto* row = reinterpret_cast<std::uint32_t*>(bits + (wy - region.y()) * stride) + x0;
    const int cy = wy - origin.y();
    const int docY = cy / d;
    const int parity = floorDiv(wy, cs) & 1;
    if (docY != bothDocY) {
      for (std::size_t k = 0; k < both.size(); ++k)
        both[k] = k & 1 ? checker.color2 : checker.color1;
      for (const QImage* layer : layers) {
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(layer->constScanLine(docY)) + firstCol;
        for (std::size_t c = 0; c * 2 < both.size(); ++c)
          both[2 * c] = over(src[c], both[2 * c]), both[2 * c + 1] = over(src[c], both[2 * c + 1]);
      }
      for (std::size_t k = 0; k < lined.size(); ++k) lined[k] = lineOver(grid->color, both[k]);
      bothDocY = docY;
    }
    if (grid && cy % d == 0) {
      for (const Run& r : runs) std::fill_n(row + r.start, r.length, lined[r.pick ^ parity]);
      continue;
    }
    if (docY != plainDocY || parity != plainParity) {
      for (const Run& r : runs) {
        std::fill_n(plainRow + r.start, r.length, both[r.pick ^ parity]);
        if (r.gridColumn) plainRow[r.start] = lined[r.pick ^ parity];
      }
      plainDocY = docY, plainParity = parity;
    }
    std::memcpy(row, plainRow, static_cast<std::size_t>(width) * 4);
  }
}

}  // namespace zek
