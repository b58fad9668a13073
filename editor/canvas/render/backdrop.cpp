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
                   const std::vector<const QImage*>& layers, const Checker& checker) {
  if (layers.empty() || region.isEmpty()) return;
  const int docW = layers.front()->width(), docH = layers.front()->height();
  const QRect canvas(origin, QSize(docW * d, docH * d));
  const QRect area = region & canvas;
  if (area.isEmpty()) return;
  const int cs = std::max(1, checker.size);
  const int x0 = area.x() - region.x(), width = area.width();
  std::vector<int> docX(width), colParity(width);
  for (int i = 0; i < width; ++i) {
    docX[i] = (area.x() + i - origin.x()) / d;
    colParity[i] = floorDiv(area.x() + i, cs) & 1;
  }
  int lastDocY = -1, lastParity = -1;
  const std::uint32_t* lastRow = nullptr;
  for (int wy = area.y(); wy <= area.bottom(); ++wy) {
    auto* row = reinterpret_cast<std::uint32_t*>(target.scanLine(wy - region.y())) + x0;
    const int docY = (wy - origin.y()) / d;
    const int parity = floorDiv(wy, cs) & 1;
    if (lastRow && docY == lastDocY && parity == lastParity) {
      std::memcpy(row, lastRow, static_cast<std::size_t>(width) * 4);
      continue;
    }
    for (int i = 0; i < width; ++i) row[i] = (colParity[i] ^ parity) ? checker.color2 : checker.color1;
    for (const QImage* layer : layers) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(layer->constScanLine(docY));
      for (int i = 0; i < width; ++i) row[i] = over(src[docX[i]], row[i]);
    }
    lastDocY = docY, lastParity = parity, lastRow = row;
  }
}

}  // namespace zek
