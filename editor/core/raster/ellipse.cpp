/*
 * Rasterises the ellipse inscribed in a box with integer error terms, as an outline or filled,
 * limited to a clip box. The walk starts at the middle rows on the left and right edges and moves
 * towards the top and bottom, mirroring each step into four points. EllipsePlot collects them,
 * keeping both the distinct outline points and each row's extent, from which a fill is made
 * afterwards.
 */
#include "core/raster/ellipse.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

#include "core/raster/rect.hpp"

namespace zek {
namespace {

// Collects plotted points: drops those outside the box and repeats, keeps each row's
// extent and the order in which rows were first reached.
class EllipsePlot {
 public:
  // The corners must be ordered, left to right and top to bottom. The row count is taken in 64
  // bits so that a tall box cannot overflow int.
  EllipsePlot(int left, int top, int right, int bottom, const ClipBox& clip)
      : left_(left),
        top_(top),
        right_(right),
        bottom_(bottom),
        clip_(clip),
        rows_(static_cast<size_t>(std::int64_t{bottom} - top + 1)) {}

  void plot(std::int64_t x, std::int64_t y) {
    if (x < left_ || x > right_ || y < top_ || y > bottom_) return;
    if (clip_.contains(x, y)) {
      // The column is counted from the left edge, so it is never negative and stays below the
      // row's multiplier, which keeps keys distinct.
      auto key = static_cast<std::int64_t>(y) * 0x100000000LL + (x - left_);
      if (seen_.insert(key).second) outline_.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    // The extent is recorded even for a clipped point, because a row can cross the clip box while
    // both its ends lie outside it.
    Row& row = rows_[static_cast<size_t>(y - top_)];
    if (!row.used) {
      row = {true, static_cast<int>(x), static_cast<int>(x)};
      rowOrder_.push_back(static_cast<int>(y));
    } else {
      row.minX = std::min(row.minX, static_cast<int>(x));
      row.maxX = std::max(row.maxX, static_cast<int>(x));
    }
  }

  PixelPoints outline() && { return std::move(outline_); }

  PixelPoints filled() const {
    PixelPoints out;
    // Rows come out in the order they were reached, middle first: 2, 3, 1, 4, 0 for a box of five
    // rows.
    for (int y : rowOrder_) {
      if (y < clip_.top || y > clip_.bottom) continue;
      const Row& row = rows_[static_cast<size_t>(y - top_)];
      // An extent of -5 to 20 under a clip of 0 to 9 yields columns 0 to 9; a row wholly to one
      // side yields none.
      const std::int64_t from = std::max<std::int64_t>(row.minX, clip_.left);
      const std::int64_t to = std::min<std::int64_t>(row.maxX, clip_.right);
      for (std::int64_t x = from; x <= to; ++x) out.push_back({static_cast<int>(x), y});
    }
    return out;
  }

 private:
  struct Row {
    bool used = false;
    int minX = 0;
    int maxX = 0;
  };
  int left_, top_, right_, bottom_;
  ClipBox clip_;
  std::vector<Row> rows_;
  std::vector<int> rowOrder_;
  std::unordered_set<std::int64_t> seen_;
  PixelPoints outline_;
};

}  // namespace

PixelPoints ellipsePoints(int x0, int y0, int x1, int y1, bool filled) {
  return ellipsePointsIn(x0, y0, x1, y1, filled, ClipBox{});
}

PixelPoints ellipsePointsIn(int x0, int y0, int x1, int y1, bool filled, const ClipBox& clip) {
  // A box one pixel wide or high is a straight line or a single point, so a and b are at least 1
  // below.
  if (x0 == x1 || y0 == y1) return rectPointsIn(x0, y0, x1, y1, true, clip);
  EllipsePlot plot(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), clip);

  std::int64_t a = std::abs(static_cast<std::int64_t>(x1) - x0);
  std::int64_t b = std::abs(static_cast<std::int64_t>(y1) - y0);
  std::int64_t b1 = b & 1;
  std::int64_t dx = 4 * (1 - a) * b * b;
  std::int64_t dy = 4 * (b1 + 1) * a * a;
  std::int64_t err = dx + dy + b1 * a * a;
  std::int64_t left = std::min(x0, x1), right = left + a;
  // An odd b means an even number of rows and two middle ones: rows 0 to 3 start at 2 and 1, while
  // rows 0 to 4 start both at 2.
  std::int64_t yDown = std::min(y0, y1) + (b + 1) / 2;
  std::int64_t yUp = yDown - b1;
  std::int64_t a8 = 8 * a * a, b8 = 8 * b * b;

  do {
    plot.plot(right, yDown);
    plot.plot(left, yDown);
    plot.plot(left, yUp);
    plot.plot(right, yUp);
    std::int64_t e2 = 2 * err;
    if (e2 <= dy) {
      ++yDown;
      --yUp;
      dy += a8;
      err += dy;
    }
    // The first test uses the error saved before the vertical step and the second the updated one,
    // so a single pass can move diagonally.
    if (e2 >= dx || 2 * err > dy) {
      ++left;
      --right;
      dx += b8;
      err += dx;
    }
  } while (left <= right);

  // In a narrow box the columns meet before the rows reach the top and bottom. The last columns,
  // now one step back on each side, are extended until the rows are b apart.
  while (yDown - yUp <= b) {  // the tips of flat ellipses
    plot.plot(left - 1, yDown);
    plot.plot(right + 1, yDown);
    ++yDown;
    plot.plot(left - 1, yUp);
    plot.plot(right + 1, yUp);
    --yUp;
  }
  return filled ? plot.filled() : std::move(plot).outline();
}

}  // namespace zek
