#pragma once
// The time-lapse of a drawing: after every recorded edit a snapshot of the shown frame (its
// flattened palette indices, run-length coded, and the base palette), kept per tab in memory
// and, for a tab saved to a file, appended to a recording file in ~/.zek/timelapse.
//
// The recording file (.rec) is JSON Lines: the header {"v":1}, then one snapshot per line,
// members t, w, h, palette, rle, every number a plain decimal integer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/color/color_value.hpp"
#include "core/model/document.hpp"

namespace zek {

// A snapshot's runs in row-major order, packed: each run is its value byte, then its count
// as a varint (7 bits a byte, low first). A picture of short runs (a dithered gradient) keeps
// about two bytes a run, where value and count as 32-bit numbers would take eight.
class TimelapseRuns {
 public:
  TimelapseRuns() = default;
  // Whole (value, count) pairs of a flat list; an odd last entry is ignored, a value keeps
  // its low byte.
  static TimelapseRuns fromList(const std::vector<std::uint32_t>& list);

  void add(std::uint8_t value, std::uint32_t count);
  void reserveBytes(std::size_t bytes) { bytes_.reserve(bytes); }
  std::size_t runs() const { return runs_; }
  bool empty() const { return runs_ == 0; }
  std::size_t heldBytes() const { return bytes_.capacity(); }
  // Calls f(value, count) for each run in order.
  template <class F>
  void forEach(F f) const {
    const std::uint8_t* p = bytes_.data();
    const std::uint8_t* end = p + bytes_.size();
    while (p < end) {
      const std::uint8_t value = *p++;
      std::uint32_t count = 0;
      for (int shift = 0;; shift += 7) {
        const std::uint8_t b = *p++;
        count |= std::uint32_t{b & 0x7Fu} << shift;
        if (!(b & 0x80)) break;
      }
      f(value, count);
    }
  }
  // value, count, value, count …
  std::vector<std::uint32_t> list() const;
  bool operator==(const TimelapseRuns&) const = default;

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t runs_ = 0;
};

struct TimelapseSnapshot {
  std::int64_t t = 0;  // milliseconds since the epoch
  int w = 0;
  int h = 0;
  std::vector<ColorValue> palette;  // the base palette, variants not applied
  TimelapseRuns rle;
};

// The most a snapshot read from a file may describe: a side, and the palette entries.
inline constexpr int kMaxTimelapseSide = 16384;
inline constexpr std::size_t kMaxTimelapsePalette = 256;
// Longer lines are skipped unread.
inline constexpr std::size_t kMaxTimelapseLineBytes = std::size_t{64} << 20;

TimelapseRuns runLengthEncode(const Bytes& indices);
// A zero-filled buffer of `length` filled from the runs; a run is cut at the end, value 0
// only advances, surplus runs are ignored.
Bytes runLengthDecode(const TimelapseRuns& rle, std::size_t length);

TimelapseSnapshot makeTimelapseSnapshot(const Document& doc, const EntityId& frameId,
                                        std::int64_t t);
// The snapshot of indices already flattened (width × height bytes).
TimelapseSnapshot snapshotOf(const Bytes& indices, int w, int h, std::vector<ColorValue> palette,
                             std::int64_t t);
// Equal size, palette and runs; the time is not compared.
bool sameSnapshot(const TimelapseSnapshot& a, const TimelapseSnapshot& b);

// "<last path segment, unsafe characters as _>-<djb2 of the path in hex>.rec".
std::string timelapseFileName(std::string_view documentPath);

struct TimelapseFile {
  int version = 1;
  std::vector<TimelapseSnapshot> snapshots;
};
// Skips blank lines, broken JSON and any line that is no valid snapshot: sizes of 1 to
// kMaxTimelapseSide, at most 256 palette entries of 32 bits, runs of values 0–255 and counts
// of at least 1 summing to exactly w × h — all checked before anything is allocated for it.
TimelapseFile parseTimelapseFile(std::string_view text);

std::string timelapseHeaderLine();  // {"v":1} and a line feed
std::string timelapseLine(const TimelapseSnapshot& snapshot);
// The same line handed to `sink` in pieces of about 1 MiB, so that a snapshot of many short
// runs is never held whole as text; stops once the sink answers false.
void writeTimelapseLine(const TimelapseSnapshot& snapshot,
                        const std::function<bool(std::string_view)>& sink);

}  // namespace zek
