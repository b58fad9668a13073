#pragma once
// The timeline's frame axis as plain rules: the columns (collapsed tags fold runs of frames
// into one), the gaps a block of frames can be dropped in, the tag lanes, which columns and
// rows are drawn for a viewport, and the numbers and durations the user reads and types.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "controller/view/document_view.hpp"

namespace zek::timeline {

inline constexpr int kColumnWidth = 40;
inline constexpr int kHeaderHeight = 34;
inline constexpr int kPreviewHeight = 38;
inline constexpr int kRowHeight = 38;
inline constexpr int kLanePitch = 16;
inline constexpr int kBandHeight = 13;
inline constexpr int kOverscan = 4;
// The most the grid grows to by itself with the preview row shown; without it, that less the
// preview row.
inline constexpr int kScrollMaxWithPreview = 224;
inline constexpr int kNameWidth = 186, kNameWidthMin = 90, kNameWidthMax = 320;

struct TimelineColumn {
  bool collapsed = false;
  int fi = 0;            // a frame column's frame
  int tag = -1;          // a collapsed column's tag (index into the tags)
  int from = 0, to = 0;  // the frames the column stands for (from = to = fi for a frame)
  friend bool operator==(const TimelineColumn&, const TimelineColumn&) = default;
};

// Walking the frames: an uncovered frame gives its column, a run of frames covered by
// collapsed tags one collapsed column labelled with the run's first frame's tag.
std::vector<TimelineColumn> timelineColumns(int frameCount, const std::vector<TagRow>& tags,
                                            const std::set<EntityId>& collapsedTagIds);

// The first and last columns overlapping frames from..to, or none.
struct ColumnSpan {
  int first = 0, last = 0;
  friend bool operator==(const ColumnSpan&, const ColumnSpan&) = default;
};
std::optional<ColumnSpan> columnSpan(const std::vector<TimelineColumn>& columns, int from, int to);
// The column showing a frame, or -1.
int columnOfFrame(const std::vector<TimelineColumn>& columns, int fi);

struct FrameGap {
  int g = 0;  // the frame index a block dropped here starts at
  int x = 0;  // its offset from the grid's first column
  friend bool operator==(const FrameGap&, const FrameGap&) = default;
};
// One gap at the left of every column and one after the last.
std::vector<FrameGap> frameGaps(const std::vector<TimelineColumn>& columns, int frameCount);
// The gaps frames from..to may move to: no tag outside the block is cut.
std::vector<FrameGap> allowedGaps(const std::vector<FrameGap>& gaps,
                                  const std::vector<TagRow>& tags, int from, int to);
// The gap nearest to x (ties to the leftmost), or none.
std::optional<FrameGap> nearestGap(const std::vector<FrameGap>& gaps, int x);
// A move to the gap changes the order: it lies before the block or past its end.
bool gapMovesBlock(int gap, int from, int to);

// The lane of each tag (by tag index), and how many lanes there are.
struct TagLanes {
  std::vector<int> lane;
  int count = 0;
};
TagLanes tagLanes(const std::vector<TagRow>& tags);
// The tag area's height: lanes × 16 + 3, or 0 without tags.
int tagAreaHeight(int laneCount);

// The tag whose frames are exactly the loop range, or -1.
int activeTag(const std::vector<TagRow>& tags, std::optional<int> loopStart,
              std::optional<int> loopEnd);

// Drawn items, inclusive; empty when first > last.
struct DrawnRange {
  int first = 0, last = -1;
  bool empty() const { return first > last; }
  friend bool operator==(const DrawnRange&, const DrawnRange&) = default;
};
// Columns for a viewport (left and width in grid pixels); width 0: not measured yet.
DrawnRange drawnColumns(int count, int left, int width, int nameWidth);
// Layer rows for a viewport; headerHeight = tag area + header (+ preview row).
DrawnRange drawnRows(int count, int top, int height, int headerHeight);

// The scroll position that shows the tag's first frame with one column before it, once the
// tag is expanded.
int tagJumpLeft(int frameCount, const std::vector<TagRow>& tags, std::set<EntityId> collapsedTagIds,
                int tagIndex);

// A 1-based frame number padded to two digits ("01", "10", "100").
std::string frameNumber(int index);
// "<NN>–<MM>" for frames from..to.
std::string frameRangeText(int from, int to);
// A typed duration: rounded and held to 10–10000; none unless a finite number above 0.
std::optional<int> parseDuration(std::string_view text);

}  // namespace zek::timeline
