/*
 * Holds the slice geometry and drives a slice drag. slicePress picks resize, move or create, in
 * that order, and stores the starting rectangle in state_.sliceDrag. sliceMove derives each new
 * rectangle from that start and not from the previous step, so steps do not add up. A created
 * slice stays in sliceDraft until release, while the other kinds update the scene on each move.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "canvas/input/canvas_gestures.hpp"

namespace zek {
namespace {

// A slice may lie anywhere an int reaches and be as wide as an int, so its far edge and its
// sides in screen pixels are worked out in 64 bits or doubles, which hold them exactly.
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// One axis of a resize: the cell of the side that stays and of the side under the pointer.
// A span wider than an int keeps the pointer's side and pulls the far one in.
std::pair<int, int> resizedSpan(std::int64_t kept, std::int64_t dragged) {
  // Sorting lets the dragged side cross the kept one: kept 9 and dragged 4 give start 4 and width
  // 6, and dragging on to 12 gives start 9 and width 4.
  const std::int64_t lo = std::min(kept, dragged), hi = std::max(kept, dragged);
  if (hi - lo < kIntMax) return {static_cast<int>(lo), static_cast<int>(hi - lo + 1)};
  // When the pointer holds the high side, the start is chosen so that a span of kIntMax cells ends
  // exactly at hi.
  return {static_cast<int>(dragged == lo ? lo : hi - kIntMax + 1), static_cast<int>(kIntMax)};
}

}  // namespace

bool sliceHolds(const Slice& s, PixelPoint cell) {
  // The far edge is excluded: x 2 and width 3 hold cells 2, 3 and 4.
  return cell.x >= s.x && cell.x < std::int64_t{s.x} + s.w && cell.y >= s.y &&
         cell.y < std::int64_t{s.y} + s.h;
}

std::vector<SliceHandle> sliceHandlePoints(const Slice& s, int d) {
  const double left = double(s.x) * d, top = double(s.y) * d;
  const double right = (double(s.x) + s.w) * d, bottom = (double(s.y) + s.h) * d;
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  return {{"nw", left, top},     {"n", cx, top},    {"ne", right, top},   {"e", right, cy},
          {"se", right, bottom}, {"s", cx, bottom}, {"sw", left, bottom}, {"w", left, cy}};
}

std::optional<std::string> sliceHandleAt(const Slice& slice, int d, double x, double y) {
  // Each handle reaches 7 px every way, so on a small slice they overlap and the earlier one in
  // the list wins, beginning with "nw".
  for (const SliceHandle& h : sliceHandlePoints(slice, d))
    if (std::abs(h.x - x) <= 7 && std::abs(h.y - y) <= 7) return h.name;
  return std::nullopt;
}

Rect rectFromCorners(PixelPoint a, PixelPoint b) {
  // Both corners are included, so equal corners give a 1 × 1 rectangle, and columns 5 and 2 give x
  // 2 and width 4.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1};
}

Rect resizeSliceRect(const Rect& start, std::string_view handle, PixelPoint cell) {
  // The letters of the handle's name choose the sides: "ne" moves the top and the right, while "n"
  // has no 'w' or 'e' and leaves the horizontal span as it was.
  const auto axis = [&](int from, int size, char low, char high, int to) {
    const std::int64_t first = from, last = first + size - 1;
    if (handle.find(low) != std::string_view::npos) return resizedSpan(last, to);
    if (handle.find(high) != std::string_view::npos) return resizedSpan(first, to);
    return resizedSpan(first, last);
  };
  const auto [x, w] = axis(start.x, start.w, 'w', 'e', cell.x);
  const auto [y, h] = axis(start.y, start.h, 'n', 's', cell.y);
  return {x, y, w, h};
}

void CanvasGestures::slicePress(const PointerEvent& e, PixelPoint cell) {
  const auto& slices = scene_->slices;
  const Slice* selected = nullptr;
  for (const Slice& s : slices)
    if (scene_->selectedSliceId && s.id == *scene_->selectedSliceId) selected = &s;
  SliceDrag drag;
  drag.startCell = cell;
  drag.startX = e.x;
  drag.startY = e.y;
  if (selected) {
    // Handles are tested before slice bodies because they reach beyond the selected slice and may
    // lie over another one.
    if (auto handle = sliceHandleAt(*selected, d_, e.x, e.y)) {
      drag.kind = SliceDrag::Kind::Resize;
      drag.id = selected->id;
      drag.handle = *handle;
      drag.start = {selected->x, selected->y, selected->w, selected->h};
      state_.sliceDrag = drag;
      return;
    }
  }
  const Slice* under = nullptr;
  // There is no early exit, so where slices overlap the last in the list is taken.
  for (const Slice& s : slices)
    if (sliceHolds(s, cell)) under = &s;
  if (under) {
    if (!selected || selected->id != under->id) edits_->selectSlice(std::optional(under->id));
    drag.kind = SliceDrag::Kind::Move;
    drag.id = under->id;
    drag.start = {under->x, under->y, under->w, under->h};
  } else {
    edits_->selectSlice(std::optional<EntityId>());
    drag.kind = SliceDrag::Kind::Create;
    drag.start = {cell.x, cell.y, 1, 1};
  }
  state_.sliceDrag = drag;
}

void CanvasGestures::sliceMove(const PointerEvent& e, PixelPoint cell) {
  SliceDrag& drag = *state_.sliceDrag;
  // Once set, moved stays set, so going back near the press does not undo it. Only Create waits
  // for it; the other kinds follow the pointer from the first move.
  if (std::abs(e.x - drag.startX) >= 4 || std::abs(e.y - drag.startY) >= 4) drag.moved = true;
  switch (drag.kind) {
    case SliceDrag::Kind::Create:
      if (drag.moved) state_.sliceDraft = rectFromCorners(drag.startCell, cell);
      break;
    case SliceDrag::Kind::Resize:
      edits_->updateSlice(drag.id, resizeSliceRect(drag.start, drag.handle, cell));
      break;
    case SliceDrag::Kind::Move: {
      const int dx = cell.x - drag.startCell.x, dy = cell.y - drag.startCell.y;
      edits_->updateSlice(drag.id,
                          Rect{drag.start.x + dx, drag.start.y + dy, drag.start.w, drag.start.h});
      break;
    }
  }
}

}  // namespace zek
