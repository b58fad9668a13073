#pragma once
// The cel grid's rules: the cel range (kept by the frames at its ends, so frames deleted or
// moved elsewhere never leave it pointing past the timeline), what a press on a cel starts,
// where a dragged range lands and whether it may, the link and tween markers, and where the
// layer column's popovers open.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "controller/view/document_view.hpp"
#include "core/selection/combine.hpp"
#include "core/util/rect.hpp"

namespace zek::timeline {

// The cel range as the user chose it: a layer and the frames at its two ends.
struct CelRange {
  EntityId layerId;
  EntityId startFrameId, endFrameId;
  friend bool operator==(const CelRange&, const CelRange&) = default;
};
// The range as frame positions now (start <= end).
struct CelSpan {
  EntityId layerId;
  int start = 0, end = 0;
  bool contains(const EntityId& layer, int fi) const {
    return layer == layerId && fi >= start && fi <= end;
  }
  int length() const { return end - start + 1; }
  friend bool operator==(const CelSpan&, const CelSpan&) = default;
};
// Frames start..end of a layer, held to the timeline; none without frames.
std::optional<CelRange> celRangeOf(const EntityId& layerId, const std::vector<Frame>& frames,
                                   int start, int end);
// Where the range stands in the frames; none once either end frame is gone.
std::optional<CelSpan> resolveCelRange(const std::optional<CelRange>& range,
                                       const std::vector<Frame>& frames);
// The frame ids start..end.
std::vector<EntityId> frameIdsOf(const std::vector<Frame>& frames, int start, int end);

// Command on macOS (Control elsewhere) with Shift and Alt: the mode a cel's opaque pixels
// are loaded with; none without that key.
struct PressKeys {
  bool command = false, shift = false, alt = false;
};
std::optional<SelectionMode> selectionModeFromKeys(PressKeys keys);

// What a left press on a cel starts, in order of precedence.
enum class CelPress { LoadSelection, ExtendFromActive, MoveRange, SelectRange };
struct CelPressContext {
  PressKeys keys;
  bool onActiveLayer = false;     // the pressed cel is on the active layer's row
  bool activeFrameFound = false;  // the active frame is in the timeline
  bool insideRange = false;       // the pressed cel lies in the shown cel range
};
CelPress celPressAction(const CelPressContext& context);

// The frame a dragged range starts at: the pressed cel stays under the pointer.
int celDropStart(int overFrame, int pressFrame, int rangeStart);
// A drop may land: the target layer exists and is not locked, and for a move the source too.
struct DropLayers {
  bool sourceUsable = false;  // exists and is not effectively locked
  bool targetUsable = false;
};
bool celDropAllowed(DropLayers layers, bool copy);
// A drop is sent unless it would put the range back where it is without copying.
bool celDropSends(bool copy, bool sameLayer, int dropStart, int rangeStart);
// The range after a drop: on the target from the drop start, cut at the last frame.
CelSpan spanAfterDrop(const EntityId& targetLayer, int dropStart, int length, int frameCount);

// How a cel's link bar reaches its neighbours.
struct LinkBar {
  bool shown = false, toLeft = false, toRight = false;
  friend bool operator==(const LinkBar&, const LinkBar&) = default;
};
LinkBar linkBar(const std::unordered_map<CelKey, std::string>& links, const EntityId& layerId,
                const std::vector<Frame>& frames, int fi);

// A cel's place in a tween span.
struct TweenMark {
  int span = -1;  // index into the spans; -1 when the cel is in none
  int position = 0;
  int count = 0;  // the span's frame count
  bool first() const { return position == 0; }
  bool last() const { return position == count - 1; }
};
// The spans by cel, built once per paint.
using TweenIndex = std::unordered_map<CelKey, TweenMark>;
TweenIndex tweenIndex(const std::vector<TweenRow>& tweens);

// The outline popover's top-left: under the anchor, right edges aligned, above it when it
// would pass the window's bottom, then held 6 px inside the window.
struct PopoverSize {
  int w = 0, h = 0;
};
PixelPoint outlinePopoverPlace(const Rect& anchor, PopoverSize popover, PopoverSize window);
// The opacity popover's top-left beside the pointer (168 × 140).
PixelPoint opacityPopoverPlace(PixelPoint pointer, PopoverSize window);
// The opacity an opacity-badge drag sends: 1 % per pixel, none before it moved 3 px.
std::optional<double> draggedOpacity(double startValue, int dx, bool alreadyMoved);

}  // namespace zek::timeline
