#pragma once
// Which frame follows the current one while an animation plays, and where the first, last,
// next and previous frame commands go. Pure functions of an index.
#include <optional>
#include <string_view>

namespace zek {

// Frame indices, start <= end.
struct FrameRange {
  int start = 0;
  int end = 0;
};

struct PlaybackStep {
  int next = 0;
  int pingpongDir = 1;  // +1 or -1, kept by the player between steps
};

// One tick of playback inside the loop range (or the whole timeline) in the direction
// "forward", "reverse" or "pingpong".
PlaybackStep nextPlaybackFrame(int index, int count, std::optional<FrameRange> loop,
                               std::string_view direction, int pingpongDir);

// "first", "last", "next" or (anything else) "prev", inside the range when the index lies in
// it, else over the whole timeline; an empty timeline keeps the index.
int navigateFrame(int index, int count, std::optional<FrameRange> range, std::string_view action);

}  // namespace zek
