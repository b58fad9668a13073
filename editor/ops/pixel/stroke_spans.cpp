/*
 * Turns a brush stroke into a cover map and estimates the cost beforehand. footprintRuns packs the
 * brush cells into row runs, reachBox limits the stamp positions to those that can touch the
 * canvas, and coverStroke walks each segment inside that box, feeding a SpanWriter that fills
 * whole spans. The planning functions bound the same walk by arithmetic alone, so a caller can
 * pass their result to strokeWorkRefusal before it draws.
 */
#include "ops/pixel/stroke_spans.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "core/raster/line_clip.hpp"
#include "core/util/wrap.hpp"
#include "ops/op_args.hpp"
#include "ops/op_messages.hpp"
#include "ops/pixel/ink.hpp"

namespace zek {
namespace {

using i64 = std::int64_t;

// In C++ the remainder keeps the sign of v, so n is added before the second remainder: with n = 8,
// -3 gives 5. n must be positive.
i64 floorMod(i64 v, i64 n) {
  return ((v % n) + n) % n;
}

// The stamping positions whose footprint can reach the canvas.
ClipBox reachBox(const std::vector<FootprintRun>& runs, const StrokeCanvas& canvas) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const FootprintRun& r : runs) {
    minX = std::min(minX, r.x0), maxX = std::max(maxX, r.x1);
    minY = std::min(minY, r.dy), maxY = std::max(maxY, r.dy);
  }
  ClipBox reach = canvasClip(canvas.width, canvas.height, canvas.wrapX, canvas.wrapY);
  // The footprint's right edge widens the box on the left, and the other way round. With offsets
  // -1..2 and columns 0..9 the box becomes -2..10: a stamp at -2 still reaches column 0, and one
  // at 10 reaches column 9. A wrapping axis needs no widening.
  if (!canvas.wrapX) reach.left -= maxX, reach.right -= minX;
  if (!canvas.wrapY) reach.top -= maxY, reach.bottom -= minY;
  return reach;
}

// Steps of one segment inside the box at most, and rows it crosses there at most.
struct SegmentPlan {
  i64 steps = 0, rows = 0;
};
SegmentPlan planSegment(PixelPoint a, PixelPoint b, const ClipBox& reach) {
  // The subtraction is done in 64 bits, as the distance between two far apart ints does not fit an
  // int.
  const i64 dx = std::llabs(i64{b.x} - a.x), dy = std::llabs(i64{b.y} - a.y);
  const i64 width = reach.right - reach.left + 1, height = reach.bottom - reach.top + 1;
  // The longer axis advances on each step, so the box's size along it bounds the steps. From (0,
  // 0) to (100, 20) in a box of 10 by 10 this gives 10 steps and min(20, 10, 10) + 1 = 11 rows.
  const i64 steps = std::min(std::max(dx, dy), dx >= dy ? width : height);
  return {steps, std::min({dy, height, steps}) + 1};
}

// Holds one open run of stamp positions on a row and paints it once a position does not extend it,
// so a level stretch costs one span for each footprint run. It keeps references, so the cover,
// runs and canvas must outlive it. The last run is painted only by a final flush.
class SpanWriter {
 public:
  SpanWriter(std::vector<std::uint8_t>& cover, const std::vector<FootprintRun>& runs,
             const StrokeCanvas& canvas)
      : cover_(cover), runs_(runs), canvas_(canvas) {}

  // One stamping position; consecutive ones on a row join into one run of positions.
  void stamp(i64 x, i64 y) {
    // A run grows at either end, so strokes going left join too. After 4..6, x = 3 gives 3..6,
    // while x = 8 leaves a gap and opens a new run.
    if (open_ && y == openY_ && x >= openX0_ - 1 && x <= openX1_ + 1) {
      openX0_ = std::min(openX0_, x), openX1_ = std::max(openX1_, x);
      return;
    }
    flush();
    open_ = true, openY_ = y, openX0_ = x, openX1_ = x;
  }

  // The footprint swept along the open run of positions.
  void flush() {
    if (!open_) return;
    open_ = false;
    // The positions have no gaps, so one span equals all their stamps together: positions 4..6
    // with offsets -1..1 cover 3..7.
    for (const FootprintRun& r : runs_) fillRow(openY_ + r.dy, openX0_ + r.x0, openX1_ + r.x1);
  }

 private:
  void fillRow(i64 y, i64 x0, i64 x1) {
    const i64 w = canvas_.width, h = canvas_.height;
    if (canvas_.wrapY) {
      y = floorMod(y, h);
    } else if (y < 0 || y >= h) {
      return;
    }
    std::uint8_t* row = cover_.data() + y * w;
    auto set = [row](i64 from, i64 to) {
      std::memset(row + from, 1, static_cast<std::size_t>(to - from + 1));
    };
    if (!canvas_.wrapX) {
      x0 = std::max<i64>(x0, 0), x1 = std::min<i64>(x1, w - 1);
      // A span wholly off the canvas has x0 > x1 after the clamp, and its negative length must not
      // reach memset as a size.
      if (x0 <= x1) set(x0, x1);
      return;
    }
    const i64 length = x1 - x0 + 1;
    if (length >= w) return set(0, w - 1);
    // With w = 10, the span -2..1 has length 4 and starts at 8, so last is 11: columns 8..9 are
    // set, then 0..1. Longer spans were dealt with above, so the two parts cannot overlap.
    const i64 first = floorMod(x0, w), last = first + length - 1;
    if (last < w) return set(first, last);
    set(first, w - 1);
    set(0, last - w);
  }

  std::vector<std::uint8_t>& cover_;
  const std::vector<FootprintRun>& runs_;
  const StrokeCanvas& canvas_;
  bool open_ = false;
  i64 openY_ = 0, openX0_ = 0, openX1_ = 0;
};

}  // namespace

std::vector<FootprintRun> footprintRuns(const Footprint& footprint) {
  std::vector<std::pair<int, int>> cells;  // (dy, dx)
  cells.reserve(footprint.size());
  for (const BrushCell& c : footprint) cells.emplace_back(c.y, c.x);
  // Sorting by row and then column puts neighbours side by side, and dropping duplicates keeps a
  // repeated cell from splitting a run. Columns -1, 0, 1 and 3 on one row give the runs -1..1 and
  // 3..3.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  std::vector<FootprintRun> runs;
  for (const auto& [dy, dx] : cells) {
    if (!runs.empty() && runs.back().dy == dy && runs.back().x1 + 1 == dx) {
      runs.back().x1 = dx;
    } else {
      runs.push_back({dy, dx, dx});
    }
  }
  return runs;
}

void coverStroke(std::vector<std::uint8_t>& cover, const PixelPoints& points,
                 const std::vector<FootprintRun>& runs, const StrokeCanvas& canvas) {
  if (points.empty() || runs.empty() || canvas.width <= 0 || canvas.height <= 0) return;
  const ClipBox reach = reachBox(runs, canvas);
  SpanWriter writer(cover, runs, canvas);
  // Segments skip their step 0, which is the end of the segment before, so the first point is
  // stamped here. A stroke of one point is just this stamp.
  if (reach.contains(points[0].x, points[0].y)) writer.stamp(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) {
    visitBresenhamIn(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, reach,
                     [&](i64 x, i64 y, i64 step) {
                       if (step > 0) writer.stamp(x, y);
                     });
  }
  writer.flush();
}

std::uint64_t plannedStrokeWork(const PixelPoints& points, const std::vector<FootprintRun>& runs,
                                const StrokeCanvas& canvas) {
  const ClipBox reach = reachBox(runs, canvas);
  std::uint64_t work = runs.size();  // the first point
  for (std::size_t i = 1; i < points.size(); ++i) {
    const SegmentPlan plan = planSegment(points[i - 1], points[i], reach);
    // Each row crossed may write one span per footprint run: 10 steps and 11 rows with 3 runs add
    // 10 + 33 = 43.
    work += static_cast<std::uint64_t>(plan.steps) +
            static_cast<std::uint64_t>(plan.rows) * runs.size();
  }
  return work;
}

std::uint64_t plannedCellWork(const PixelPoints& points, std::size_t cellsPerStamp,
                              const StrokeCanvas& canvas) {
  const ClipBox reach = canvasClip(canvas.width, canvas.height, canvas.wrapX, canvas.wrapY, 64);
  std::uint64_t stamps = 1;
  for (std::size_t i = 1; i < points.size(); ++i) {
    stamps += static_cast<std::uint64_t>(planSegment(points[i - 1], points[i], reach).steps);
  }
  return stamps * cellsPerStamp;
}

Result<PixelPoints> readStrokePoints(const Json* value) {
  const Json* list = asList(value);
  if (!list || list->empty()) return fail(opRefusal(OpMessage::StrokePointsList));
  PixelPoints points;
  points.reserve(list->size());
  for (const auto& point : *list) {
    const Json* x = member(&point, "x");
    const Json* y = member(&point, "y");
    auto ix = asInt(x), iy = asInt(y);
    if (!ix || !iy) {
      // An integer that is out of range is refused by its place, such as points[2].x; other bad
      // values get the general message below. Earlier points were all pushed, so the list's size
      // is the index of the failing one.
      for (auto [name, value] : {std::pair{"x", x}, std::pair{"y", y}}) {
        const std::string at = "points[" + std::to_string(points.size()) + "]." + name;
        if (auto refused = intOutOfRange("drawStroke", at, value)) return fail(*refused);
      }
      return fail(opRefusal(OpMessage::StrokePointsInteger, {shown(x), shown(y)}));
    }
    points.push_back({*ix, *iy});
  }
  return points;
}

std::uint64_t plannedStroke(const PixelPoints& points, const BrushSpec& brush, bool colorBrush,
                            const StrokeCanvas& canvas) {
  const Footprint footprint = brushCells(brush);
  if (colorBrush) return plannedCellWork(points, footprint.size(), canvas);
  return plannedStrokeWork(points, footprintRuns(footprint), canvas);
}

std::optional<std::uint64_t> plannedStrokeOp(const Json& op, int width, int height) {
  const OpArgs args(op);
  if (!op.is_object() || args.opName() != "drawStroke") return std::nullopt;
  auto points = readStrokePoints(args.get("points"));
  if (!points) return std::nullopt;
  BrushSpec brush;
  if (const Json* spec = args.get("brush")) {
    auto parsed = brushFromJson(*spec);
    if (!parsed) return std::nullopt;
    brush = std::move(parsed.value());
  }
  const auto wrap = checkWrapParam(args.get("wrap"));
  // A wrap that fails its check counts as no wrap here, and the estimate still goes ahead.
  const bool wrapX = wrap && wrapsX(wrap.value());
  const bool wrapY = wrap && wrapsY(wrap.value());
  // An erasing stroke is planned by spans even when its brush carries colours.
  const bool colorBrush = brush.kind == BrushKind::Custom && brush.mode == BrushMode::Colors &&
                          !isTrue(args.get("erase"));
  return plannedStroke(*points, brush, colorBrush, StrokeCanvas{width, height, wrapX, wrapY});
}

std::optional<std::string> strokeWorkRefusal(std::uint64_t work) {
  if (work <= kMaxStrokeWork) return std::nullopt;
  return opMessage(OpMessage::WorkTooLarge,
                   {"points", "drawStroke", std::to_string(work), std::to_string(kMaxStrokeWork)});
}

}  // namespace zek
