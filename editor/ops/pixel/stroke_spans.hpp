#pragma once
// A brush stroke stamped by spans: the footprint as row runs, swept along each segment a row
// at a time, so the work follows the rows the stroke crosses and not its cells one by one.
#include <cstdint>
#include <vector>

#include <optional>

#include "core/raster/brush.hpp"
#include "core/raster/points.hpp"
#include "core/util/json.hpp"
#include "core/util/result.hpp"

namespace zek {

// The most one drawStroke may plan (plannedStrokeWork or plannedCellWork): about a second of
// the UI thread; a longer stroke is refused, naming its points, before any of it is drawn.
inline constexpr std::uint64_t kMaxStrokeWork = 20'000'000;

// One row of a footprint: offsets x0..x1 (inclusive) on row dy.
struct FootprintRun {
  int dy = 0, x0 = 0, x1 = 0;
};
std::vector<FootprintRun> footprintRuns(const Footprint& footprint);

// The cells strokeCellsOn gives for the same stroke, set to 1 in `cover` (width × height).
void coverStroke(std::vector<std::uint8_t>& cover, const PixelPoints& points,
                 const std::vector<FootprintRun>& runs, const StrokeCanvas& canvas);

// What a stroke will cost before any of it is done, in spans written and steps walked: an
// upper bound of coverStroke's work. Each stamp of a brush with `cellsPerStamp` cells instead
// when the stroke is stamped cell by cell (a brush of colours).
std::uint64_t plannedStrokeWork(const PixelPoints& points, const std::vector<FootprintRun>& runs,
                                const StrokeCanvas& canvas);
std::uint64_t plannedCellWork(const PixelPoints& points, std::size_t cellsPerStamp,
                              const StrokeCanvas& canvas);

// drawStroke's points parameter read, or the op's message for a value that is not a
// non-empty list of integer {x, y}.
Result<PixelPoints> readStrokePoints(const Json* list);
// The work a drawStroke plans with this brush on this canvas: stamped by spans, or cell by
// cell for a brush of colours.
std::uint64_t plannedStroke(const PixelPoints& points, const BrushSpec& brush, bool colorBrush,
                            const StrokeCanvas& canvas);
// The same for an op given as JSON on a canvas of this size; none for an op that is not a
// drawStroke or whose parameters it will refuse anyway. What callers that run several ops in
// one request add up.
std::optional<std::uint64_t> plannedStrokeOp(const Json& op, int width, int height);
// drawStroke's refusal of a stroke that plans more than kMaxStrokeWork, naming its points.
std::optional<std::string> strokeWorkRefusal(std::uint64_t work);

}  // namespace zek
