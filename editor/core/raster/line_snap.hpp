#pragma once
#include <optional>
#include <vector>

#include "core/raster/line_pattern.hpp"
#include "core/raster/points.hpp"

namespace zek {

// A snap direction: an integer step vector, with the run pattern that draws it (none for
// the four axes, which are drawn as plain lines).
struct SnapDirection {
  int x = 0;
  int y = 0;
  std::optional<LinePattern> pattern;
  friend bool operator==(const SnapDirection&, const SnapDirection&) = default;
};

// Snaps a line drag to the pattern's four x-major stairs or the four axes; none when the
// drag is empty or the nearest candidate is more than `degrees` away.
std::optional<PixelPoint> fixedSnap(PixelPoint start, PixelPoint current,
                                    const LinePattern& pattern, double degrees);

// `count` runs summing to `total`, spread as evenly as floor division allows.
std::vector<int> splitRuns(int count, int total);

// Every slope e:t with 1 <= e <= t <= maxRatio in lowest terms, with its steep twin, in all
// four quadrants, then the four axes. Cached per maxRatio.
const std::vector<SnapDirection>& autoSnapDirections(int maxRatio = 4);

// Snaps a line drag to the nearest of autoSnapDirections; none for an empty drag. The end is
// start + m * direction with m >= 1, m the rounded projection of the drag.
std::optional<SnapDirection> autoSnap(PixelPoint start, PixelPoint current, int maxRatio = 4);

}  // namespace zek
