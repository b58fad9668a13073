/*
 * Steps a frame index by case analysis on range, direction and bounds; playback hands the pingpong
 * direction back with the index, so the caller must pass it in again on the next tick.
 */
#include "core/animation/playback.hpp"

namespace zek {

PlaybackStep nextPlaybackFrame(int i, int n, std::optional<FrameRange> r,
                               std::string_view direction, int h) {
  if (r && direction == "reverse") return {(i <= r->start || i > r->end) ? r->end : i - 1, h};
  // A range of one frame is left to the forward case, since turning round would step outside it.
  if (r && direction == "pingpong" && r->end > r->start) {
    if (i < r->start || i > r->end) return {r->start, 1};
    int j = i + h;
    // Turning skips the end frame just shown: in 2..4, from 4 going up, the next is 3 with
    // direction -1.
    if (j > r->end) {
      h = -1;
      j = r->end - 1;
    } else if (j < r->start) {
      h = 1;
      j = r->start + 1;
    }
    return {j, h};
  }
  if (r) return {(i < r->start || i >= r->end) ? r->start : i + 1, h};
  return {n > 0 ? (i + 1) % n : 0, h};
}

int navigateFrame(int i, int n, std::optional<FrameRange> r, std::string_view action) {
  if (n <= 0) return i;
  int low = 0, high = n - 1;
  if (r && r->start <= i && i <= r->end) {
    low = r->start;
    high = r->end;
  }
  if (action == "first") return low;
  if (action == "last") return high;
  const int span = high - low + 1;
  const int step = action == "next" ? 1 : -1;
  // The added span makes a negative remainder positive: "prev" from 0 of 5 gives -1, then 4.
  return low + (((i - low + step) % span) + span) % span;
}

}  // namespace zek
