#pragma once
// Snapshots as the recorder keeps them in memory: a snapshot whole, or only the runs of the
// rectangle that changed since the snapshot before it, so that a small edit of a large picture
// keeps a small entry. Expanded, a list gives exactly the snapshots a whole flatten after each
// edit gives.
#include <optional>
#include <vector>

#include "core/util/rect.hpp"
#include "formats/timelapse/timelapse.hpp"

namespace zek {

struct TimelapseEntry {
  // rle covers the whole w × h picture, or only `rect`'s pixels row by row.
  TimelapseSnapshot snapshot;
  std::optional<Rect> rect;
};

// The whole snapshots of a list whose first entry is whole.
std::vector<TimelapseSnapshot> expandTimelapseEntries(const std::vector<TimelapseEntry>& entries);

// The rectangle's pixels of a w-wide picture, row by row; and written back.
Bytes cropPixels(const Bytes& picture, int w, const Rect& rect);
void pastePixels(Bytes& picture, int w, const Rect& rect, const Bytes& pixels);

}  // namespace zek
