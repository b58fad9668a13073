/*
 * Answers the cel grid's questions from the arguments alone, without widgets or stored state. A
 * range has two forms: celRangeOf ties positions to frame ids for keeping, and resolveCelRange
 * finds their positions again, so the range follows its end frames when others are inserted or
 * removed. A cel drag passes from celPressAction through celDropStart, celDropSends and
 * celDropAllowed to spanAfterDrop, which gives the range to show afterwards.
 */
#include "panels/timeline/cel_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/model/cels.hpp"

namespace zek::timeline {

namespace {

int frameIndex(const std::vector<Frame>& frames, const EntityId& id) {
  for (int i = 0; i < static_cast<int>(frames.size()); ++i)
    if (frames[i].id == id) return i;
  return -1;
}

}  // namespace

std::optional<CelRange> celRangeOf(const EntityId& layerId, const std::vector<Frame>& frames,
                                   int start, int end) {
  const int n = static_cast<int>(frames.size());
  if (n == 0) return std::nullopt;
  // Both ends are clamped before they are ordered: with 4 frames, start 6 and end 1 become 3 and
  // 1, giving frames 1 to 3.
  const int a = std::clamp(start, 0, n - 1), b = std::clamp(end, 0, n - 1);
  return CelRange{layerId, frames[std::min(a, b)].id, frames[std::max(a, b)].id};
}

std::optional<CelSpan> resolveCelRange(const std::optional<CelRange>& range,
                                       const std::vector<Frame>& frames) {
  if (!range) return std::nullopt;
  const int a = frameIndex(frames, range->startFrameId), b = frameIndex(frames, range->endFrameId);
  if (a < 0 || b < 0) return std::nullopt;
  // The ends are ordered again because reordering frames can put the stored start after the stored
  // end.
  return CelSpan{range->layerId, std::min(a, b), std::max(a, b)};
}

std::vector<EntityId> frameIdsOf(const std::vector<Frame>& frames, int start, int end) {
  std::vector<EntityId> out;
  for (int i = std::max(0, start); i <= end && i < static_cast<int>(frames.size()); ++i)
    out.push_back(frames[i].id);
  return out;
}

std::optional<SelectionMode> selectionModeFromKeys(PressKeys keys) {
  if (!keys.command) return std::nullopt;
  // The pair is tested first; either single test would otherwise claim it.
  if (keys.alt && keys.shift) return SelectionMode::Intersect;
  if (keys.alt) return SelectionMode::Subtract;
  if (keys.shift) return SelectionMode::Add;
  return SelectionMode::New;
}

CelPress celPressAction(const CelPressContext& c) {
  if (selectionModeFromKeys(c.keys)) return CelPress::LoadSelection;
  // Shift on another row, or without an active frame, falls through and acts like a plain press.
  if (c.keys.shift && c.onActiveLayer && c.activeFrameFound) return CelPress::ExtendFromActive;
  if (c.insideRange) return CelPress::MoveRange;
  return CelPress::SelectRange;
}

int celDropStart(int overFrame, int pressFrame, int rangeStart) {
  // Keeps the grab offset: a range starting at 3, pressed at 5 and held over 9, lands at 7; over 1
  // it would be -1 and becomes 0.
  return std::max(0, overFrame - (pressFrame - rangeStart));
}

bool celDropAllowed(DropLayers layers, bool copy) {
  return layers.targetUsable && (copy || layers.sourceUsable);
}

bool celDropSends(bool copy, bool sameLayer, int dropStart, int rangeStart) {
  return copy || !sameLayer || dropStart != rangeStart;
}

CelSpan spanAfterDrop(const EntityId& targetLayer, int dropStart, int length, int frameCount) {
  // With 10 frames, 4 cels dropped at 8 would end at 11, so the span is cut to 8 to 9.
  return {targetLayer, dropStart, std::min(dropStart + length - 1, frameCount - 1)};
}

LinkBar linkBar(const std::unordered_map<CelKey, std::string>& links, const EntityId& layerId,
                const std::vector<Frame>& frames, int fi) {
  auto token = [&](int i) -> const std::string* {
    // Positions past either end read as unlinked, so the first and last cels need no special case.
    if (i < 0 || i >= static_cast<int>(frames.size())) return nullptr;
    auto it = links.find(celKey(layerId, frames[i].id));
    return it == links.end() ? nullptr : &it->second;
  };
  const std::string* own = token(fi);
  if (!own) return {};
  const std::string *prev = token(fi - 1), *next = token(fi + 1);
  // Tokens are compared by value, so adjacent cels from different link groups don't join.
  return {true, prev && *prev == *own, next && *next == *own};
}

TweenIndex tweenIndex(const std::vector<TweenRow>& tweens) {
  TweenIndex out;
  for (int s = 0; s < static_cast<int>(tweens.size()); ++s) {
    const TweenRow& t = tweens[s];
    const int n = static_cast<int>(t.frameIds.size());
    // If two tweens list the same cel, the later one wins.
    for (int p = 0; p < n; ++p) out[celKey(t.layerId, t.frameIds[p])] = {s, p, n};
  }
  return out;
}

PixelPoint outlinePopoverPlace(const Rect& anchor, PopoverSize popover, PopoverSize window) {
  int left = anchor.x + anchor.w - popover.w;
  int top = anchor.y + anchor.h + 4;
  // For an anchor at y 500, 20 high, and a popover 200 high in a 600 window, 524 + 200 passes 594,
  // so top becomes 296.
  if (top + popover.h > window.h - 6) top = anchor.y - popover.h - 4;
  // The inner max keeps the upper bound from dropping below 6, which std::clamp does not permit;
  // an oversized popover starts at 6.
  left = std::clamp(left, 6, std::max(6, window.w - popover.w - 6));
  top = std::clamp(top, 6, std::max(6, window.h - popover.h - 6));
  return {left, top};
}

PixelPoint opacityPopoverPlace(PixelPoint pointer, PopoverSize window) {
  constexpr int kW = 168, kH = 140;
  const int left = std::min(pointer.x, window.w - kW - 8);
  const int top = pointer.y + kH > window.h ? pointer.y - kH - 6 : pointer.y + 6;
  return {left, top};
}

std::optional<double> draggedOpacity(double startValue, int dx, bool alreadyMoved) {
  // The threshold holds only until the first move, so a drag can return to its starting value.
  if (!alreadyMoved && std::abs(dx) < 3) return std::nullopt;
  return std::round(startValue * 100 + dx) / 100;
}

}  // namespace zek::timeline
