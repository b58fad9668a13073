#pragma once
// Snapshots as the recorder keeps them in memory: a snapshot whole, or only the runs of the
// rectangle that changed since the snapshot before it, so that a small edit of a large picture
// keeps a small entry. Expanded, a list gives exactly the snapshots a whole flatten after each
// edit gives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/rect.hpp"
#include "formats/timelapse/timelapse.hpp"

namespace zek {

struct TimelapseEntry {
  // rle covers the whole w × h picture, or only `rect`'s pixels row by row.
  TimelapseSnapshot snapshot;
  std::optional<Rect> rect;
  // A whole snapshot left in its recording file until asked for: the file's path and where
  // its line starts; `snapshot` is empty meanwhile.
  std::shared_ptr<const std::string> storedIn;
  std::uint64_t storedAt = 0;
};

// The whole snapshots of a list whose first entry is whole, those left in their files read
// from them (one whose line no longer reads as a snapshot is left out).
std::vector<TimelapseSnapshot> expandTimelapseEntries(const std::vector<TimelapseEntry>& entries);

// The rectangle's pixels of a w-wide picture, row by row; and written back.
Bytes cropPixels(const Bytes& picture, int w, const Rect& rect);
void pastePixels(Bytes& picture, int w, const Rect& rect, const Bytes& pixels);
// Whether the rectangle of the picture holds those pixels, compared in place.
bool samePixelsIn(const Bytes& picture, int w, const Rect& rect, const Bytes& pixels);

}  // namespace zek
