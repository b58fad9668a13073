/*
 * Turns frames and tags into the columns, gaps, lanes and drawn ranges that the timeline grid
 * works with, and formats and parses its numbers. The functions keep no state: the column list
 * built from the frame count and collapsed tags is passed on to the span, lookup and gap
 * functions, so it has to be rebuilt when either input changes. Gaps are made for all columns,
 * then filtered against the tags, then searched for the one nearest the pointer. Frame indices are
 * 0-based and ranges include both ends.
 */
#include "panels/timeline/timeline_columns.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace zek::timeline {

namespace {

// The first collapsed tag covering each frame, -1 for none.
std::vector<int> coveringTags(int frameCount, const std::vector<TagRow>& tags,
                              const std::set<EntityId>& collapsed) {
  // A negative frame count is treated as zero, since it would otherwise become a huge vector size.
  std::vector<int> cover(std::max(0, frameCount), -1);
  for (int t = 0; t < static_cast<int>(tags.size()); ++t) {
    if (!collapsed.count(tags[t].id)) continue;
    // The tag's range is cut to the existing frames, so a tag reaching past the end can't write
    // outside the vector. A frame already covered keeps its tag, so the lowest tag index wins.
    for (int f = std::max(0, tags[t].from); f <= std::min(tags[t].to, frameCount - 1); ++f)
      if (cover[f] < 0) cover[f] = t;
  }
  return cover;
}

// Integer division rounds towards zero, which is wrong left of the first column: -10 / 40 gives 0,
// while the floor is -1.
int floorDiv(int a, int b) {
  return static_cast<int>(std::floor(static_cast<double>(a) / b));
}
int ceilDiv(int a, int b) {
  return static_cast<int>(std::ceil(static_cast<double>(a) / b));
}

DrawnRange drawn(int count, int first, int last) {
  return {std::max(0, first), std::min(count - 1, last)};
}

}  // namespace

std::vector<TimelineColumn> timelineColumns(int frameCount, const std::vector<TagRow>& tags,
                                            const std::set<EntityId>& collapsedTagIds) {
  const auto cover = coveringTags(frameCount, tags, collapsedTagIds);
  std::vector<TimelineColumn> out;
  for (int f = 0; f < frameCount;) {
    if (cover[f] < 0) {
      out.push_back({false, f, -1, f, f});
      ++f;
      continue;
    }
    // The run goes on across neighbouring tags: with tags on 1..2 and 3..4 both collapsed, frames
    // 1 to 4 become one column labelled with the first tag.
    int end = f;
    while (end + 1 < frameCount && cover[end + 1] >= 0) ++end;
    out.push_back({true, f, cover[f], f, end});
    f = end + 1;
  }
  return out;
}

std::optional<ColumnSpan> columnSpan(const std::vector<TimelineColumn>& columns, int from, int to) {
  std::optional<ColumnSpan> span;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    // Two inclusive ranges miss each other exactly when one ends before the other starts. A partly
    // overlapped collapsed column therefore counts as a whole.
    if (columns[c].to < from || columns[c].from > to) continue;
    if (!span) span = ColumnSpan{c, c};
    span->last = c;
  }
  return span;
}

int columnOfFrame(const std::vector<TimelineColumn>& columns, int fi) {
  const auto span = columnSpan(columns, fi, fi);
  return span ? span->first : -1;
}

std::vector<FrameGap> frameGaps(const std::vector<TimelineColumn>& columns, int frameCount) {
  std::vector<FrameGap> out;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    out.push_back({columns[c].from, kColumnWidth * c});
  // The closing gap starts at frameCount, one past the last frame, so a block can be dropped at
  // the end. Without columns it is the sole gap, at x 0.
  out.push_back({frameCount, kColumnWidth * static_cast<int>(columns.size())});
  return out;
}

std::vector<FrameGap> allowedGaps(const std::vector<FrameGap>& gaps,
                                  const std::vector<TagRow>& tags, int from, int to) {
  std::vector<FrameGap> out;
  for (const FrameGap& gap : gaps) {
    // A gap cuts a tag only strictly inside it: for a tag on 2..5, gaps 3, 4 and 5 are refused
    // while 2 and 6 stay. Tags wholly within the moved block travel with it and don't count.
    const bool cuts = std::any_of(tags.begin(), tags.end(), [&](const TagRow& t) {
      const bool inside = t.from >= from && t.to <= to;
      return !inside && t.from < gap.g && gap.g <= t.to;
    });
    if (!cuts) out.push_back(gap);
  }
  return out;
}

std::optional<FrameGap> nearestGap(const std::vector<FrameGap>& gaps, int x) {
  std::optional<FrameGap> best;
  // The strict comparison keeps the earlier gap on a tie: x 20 lies equally far from 0 and 40 and
  // gives 0.
  for (const FrameGap& gap : gaps)
    if (!best || std::abs(gap.x - x) < std::abs(best->x - x)) best = gap;
  return best;
}

bool gapMovesBlock(int gap, int from, int to) {
  // For a block on 2..4, gaps 2 to 5 all leave the order as it is; 1 and 6 are the nearest that
  // change it.
  return gap < from || gap > to + 1;
}

TagLanes tagLanes(const std::vector<TagRow>& tags) {
  std::vector<int> order(tags.size());
  std::iota(order.begin(), order.end(), 0);
  // Earlier starts come first and, at the same start, longer tags, so a long tag sits in a lane
  // above the shorter ones it contains. The stable sort keeps equal ranges in tag order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return tags[a].from != tags[b].from ? tags[a].from < tags[b].from : tags[a].to > tags[b].to;
  });
  TagLanes out;
  out.lane.assign(tags.size(), 0);
  std::vector<int> laneEnd;
  // Each tag takes the first lane whose last tag ended before it starts. Tags 0..5, 2..3 and 6..8
  // get lanes 0, 1 and 0, so two lanes are enough.
  for (int t : order) {
    auto it =
        std::find_if(laneEnd.begin(), laneEnd.end(), [&](int end) { return end < tags[t].from; });
    // The inserted 0 is a placeholder that the next line overwrites. Taking the iterator from
    // insert matters, as growing the vector invalidates older ones.
    if (it == laneEnd.end()) it = laneEnd.insert(laneEnd.end(), 0);
    *it = tags[t].to;
    out.lane[t] = static_cast<int>(it - laneEnd.begin());
  }
  out.count = static_cast<int>(laneEnd.size());
  return out;
}

int tagAreaHeight(int laneCount) {
  return laneCount > 0 ? laneCount * kLanePitch + 3 : 0;
}

int activeTag(const std::vector<TagRow>& tags, std::optional<int> loopStart,
              std::optional<int> loopEnd) {
  if (!loopStart || !loopEnd) return -1;
  for (int t = 0; t < static_cast<int>(tags.size()); ++t)
    if (tags[t].from == *loopStart && tags[t].to == *loopEnd) return t;
  return -1;
}

DrawnRange drawnColumns(int count, int left, int width, int nameWidth) {
  if (count <= 0) return {};
  // Before the first layout, up to 60 columns are drawn instead of none.
  if (width <= 0) return drawn(count, 0, 59);
  // With left 400, width 800 and a name column of 186, the columns are floor(214 / 40) - 4 = 1 to
  // ceil(1014 / 40) + 4 = 30, then cut to those that exist.
  return drawn(count, floorDiv(left - nameWidth, kColumnWidth) - kOverscan,
               ceilDiv(left + width - nameWidth, kColumnWidth) + kOverscan);
}

DrawnRange drawnRows(int count, int top, int height, int headerHeight) {
  if (count <= 0) return {};
  if (height <= 0) return drawn(count, 0, 39);
  return drawn(count, floorDiv(top - headerHeight, kRowHeight) - kOverscan,
               ceilDiv(top + height - headerHeight, kRowHeight) + kOverscan);
}

int tagJumpLeft(int frameCount, const std::vector<TagRow>& tags, std::set<EntityId> collapsedTagIds,
                int tagIndex) {
  // The set is a by-value copy, so the tag is expanded for this calculation alone.
  collapsedTagIds.erase(tags[tagIndex].id);
  const int c =
      columnOfFrame(timelineColumns(frameCount, tags, collapsedTagIds), tags[tagIndex].from);
  // Column 6 gives 5 * 40 = 200. Column 0, or -1 when the frame has none, is held at 0.
  return std::max(0, (c - 1) * kColumnWidth);
}

std::string frameNumber(int index) {
  std::string s = std::to_string(index + 1);
  return s.size() < 2 ? "0" + s : s;
}

std::string frameRangeText(int from, int to) {
  return frameNumber(from) + "\u2013" + frameNumber(to);
}

std::optional<int> parseDuration(std::string_view text) {
  std::string s(text);
  const auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  s = s.substr(b, e - b + 1);
  char* end = nullptr;
  const double v = std::round(std::strtod(s.c_str(), &end));
  // The end pointer must reach the end of the trimmed text, so "12ms" is refused. Rounding has
  // already happened, so "0.4" has become 0 and is refused too, while "5" passes and is raised to
  // 10.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
  // Clamping before the cast keeps large values within the range of int.
  return static_cast<int>(std::clamp(v, 10.0, 10000.0));
}

}  // namespace zek::timeline
