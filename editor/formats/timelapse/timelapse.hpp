#pragma once
// The time-lapse of a drawing: after every recorded edit a snapshot of the shown frame (its
// flattened palette indices, run-length coded, and the base palette), kept per tab in memory
// and, for a tab saved to a file, appended to a recording file in ~/.zek/timelapse.
//
// The recording file (.rec) is JSON Lines: the header {"v":1}, then one snapshot per line,
// members t, w, h, palette, rle, every number a plain decimal integer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/color/color_value.hpp"
#include "core/model/document.hpp"

namespace zek {

struct TimelapseSnapshot {
  std::int64_t t = 0;  // milliseconds since the epoch
  int w = 0;
  int h = 0;
  std::vector<ColorValue> palette;  // the base palette, variants not applied
  std::vector<std::uint32_t> rle;   // value, count, value, count … in row-major order
};

// The most a snapshot read from a file may describe: a side, and the palette entries.
inline constexpr int kMaxTimelapseSide = 16384;
inline constexpr std::size_t kMaxTimelapsePalette = 256;
// Longer lines are skipped unread.
inline constexpr std::size_t kMaxTimelapseLineBytes = std::size_t{64} << 20;

std::vector<std::uint32_t> runLengthEncode(const Bytes& indices);
// A zero-filled buffer of `length` filled from whole (value, count) pairs; a run is cut at the
// end, value 0 only advances, an odd number or surplus runs are ignored.
Bytes runLengthDecode(const std::vector<std::uint32_t>& rle, std::size_t length);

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

}  // namespace zek
