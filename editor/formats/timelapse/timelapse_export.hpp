#pragma once
// Replaying a time-lapse recording as video frames: which snapshots to show, each drawn at the
// last snapshot's size, and the animated GIF of them. The MP4 is in timelapse_mp4.hpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "formats/timelapse/timelapse.hpp"

namespace zek {

inline constexpr double timelapseExportFps = 24;
inline constexpr int timelapseLengthOptions[] = {15, 30, 60};  // seconds; or every snapshot
inline constexpr int timelapseScaleOptions[] = {1, 2, 4, 8};   // or "auto"

struct TimelapseExportOptions {
  std::optional<double> targetSec;  // none: every snapshot
  double fps = timelapseExportFps;
  int scale = 1;                     // "auto" already resolved
  std::string background = "white";  // "white", "black", "checker"; MP4 only
};

// The snapshot shown in each video frame: about targetSec × fps evenly spread indices (every
// snapshot without a target or when there are fewer), then the last one held for a second.
std::vector<int> planTimelapseFrames(int snapshotCount, std::optional<double> targetSeconds,
                                     double fps);

// The snapshot's indices on a W × H canvas: cut at the right and bottom, padded with 0.
Bytes snapshotIndicesAt(const TimelapseSnapshot& snapshot, int width, int height);
// Its picture at W·scale × H·scale: each index its own palette's colour (alpha kept; 0 and
// indices beyond the palette transparent).
Bytes snapshotRgba(const TimelapseSnapshot& snapshot, int width, int height, int scale = 1);

// The scale that brings the shorter side to about 720 pixels, 1 to 16.
int timelapseAutoScale(int width, int height);
// The recording's approximate size in bytes.
std::int64_t estimateTimelapseBytes(const std::vector<TimelapseSnapshot>& snapshots);

// One GIF frame per plan entry at the last snapshot's size, each with its own palette, every
// frame shown max(10, round(1000 / fps)) ms. Fails without snapshots or plan.
Result<Bytes> encodeTimelapseGif(const std::vector<TimelapseSnapshot>& snapshots,
                                 const std::vector<int>& plan, double fps, int scale = 1);

}  // namespace zek
