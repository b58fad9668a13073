#pragma once
#include "core/raster/points.hpp"

namespace zek {

// The integer Bresenham line from (x0, y0) to (x1, y1), both ends included, one point per
// step. The line from A to B need not be the reverse of the line from B to A.
PixelPoints bresenhamLine(int x0, int y0, int x1, int y1);

// Calls visit(x, y) for every point of bresenhamLine without building the list.
template <class Visit>
void walkBresenham(int x0, int y0, int x1, int y1, Visit&& visit) {
  int dx = x1 > x0 ? x1 - x0 : x0 - x1;
  int sx = x0 < x1 ? 1 : -1;
  int dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
  int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  for (;;) {
    visit(x, y);
    if (x == x1 && y == y1) return;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

}  // namespace zek
