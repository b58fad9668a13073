#pragma once
// The time-lapse as an MP4 video: H.264 (libx264, high quality, a key frame at least every
// 2 s) in an MP4 whose index comes first, built in memory. Snapshots are composed onto a white,
// black or checkered background one frame at a time and streamed to the encoder.
#include <string>
#include <vector>

#include "core/util/result.hpp"
#include "formats/timelapse/timelapse.hpp"

namespace zek {

// Whether this build can encode H.264 at 1280 × 720; false when it cannot even ask.
bool canEncodeMp4();

// Every frame at the last snapshot's size times `scale`, rounded up to even; frame u at u / fps
// seconds lasting 1 / fps. Fails with the encoder's or muxer's reason, or "mp4 finalize
// produced no buffer".
Result<Bytes> encodeTimelapseMp4(const std::vector<TimelapseSnapshot>& snapshots,
                                 const std::vector<int>& plan, double fps, int scale,
                                 const std::string& background);

// The composed frame of one snapshot (RGB, 3 bytes a pixel) at the coded size: its picture
// over the background, channel = (picture · a + background · (255 − a)) / 255 rounded to the
// nearest (halves to even).
Bytes composeTimelapseFrame(const TimelapseSnapshot& snapshot, int width, int height, int scale,
                            const std::string& background, int codedWidth, int codedHeight);

}  // namespace zek
