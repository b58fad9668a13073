#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "canvas/input/canvas_gestures.hpp"

namespace zek {

std::vector<SliceHandle> sliceHandlePoints(const Slice& s, int d) {
  const double left = s.x * d, top = s.y * d, right = (s.x + s.w) * d, bottom = (s.y + s.h) * d;
  const double cx = (left + right) / 2, cy = (top + bottom) / 2;
  return {{"nw", left, top},     {"n", cx, top},    {"ne", right, top},   {"e", right, cy},
          {"se", right, bottom}, {"s", cx, bottom}, {"sw", left, bottom}, {"w", left, cy}};
}

std::optional<std::string> sliceHandleAt(const Slice& slice, int d, double x, double y) {
  for (const SliceHandle& h : sliceHandlePoints(slice, d))
    if (std::abs(h.x - x) <= 7 && std::abs(h.y - y) <= 7) return h.name;
  return std::nullopt;
}

Rect rectFromCorners(PixelPoint a, PixelPoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1};
}

Rect resizeSliceRect(const Rect& start, std::string_view handle, PixelPoint cell) {
  PixelPoint a{start.x, start.y}, b{start.x + start.w - 1, start.y + start.h - 1};
  if (handle.find('w') != std::string_view::npos) a.x = cell.x;
  if (handle.find('e') != std::string_view::npos) b.x = cell.x;
  if (handle.find('n') != std::string_view::npos) a.y = cell.y;
  if (handle.find('s') != std::string_view::npos) b.y = cell.y;
  return rectFromCorners(a, b);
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
  for (const Slice& s : slices)
    if (cell.x >= s.x && cell.x < s.x + s.w && cell.y >= s.y && cell.y < s.y + s.h) under = &s;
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
