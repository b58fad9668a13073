#pragma once
// Services shared by the op handlers: masks, the paint target, committing a cel's pixels (with
// the tween spans it feeds), re-rendering spans, resolving deformers and checking ramp index
// lists. Each answers a message text in place of failing.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/model/document.hpp"
#include "core/util/result.hpp"
#include "ops/op_args.hpp"
#include "ops/op_editor.hpp"

namespace zek {

Failure terrainLayerMessage(const std::string& layerName);

// The mask of a MaskSpec over a width × height canvas; the document is needed for {saved}.
Result<SelectionMask> resolveMask(const Json& spec, int width, int height,
                                  const Document* doc = nullptr);
// The refusal of a {points} list longer than the canvas has pixels, planned before a point is
// read; none within it.
std::optional<Failure> maskPointsRefusal(const Json& points, int width, int height);
// None when the parameter is absent.
Result<std::optional<SelectionMask>> resolveOptionalMask(const Json* spec, int width, int height,
                                                         const Document* doc);

enum class PaintMode { Pixels, Terrain };
struct PaintTarget {
  const Layer* layer = nullptr;
  EntityId frameId;
};
// The layer and frame an op may paint; a frame id that is absent or null means the first frame.
Result<PaintTarget> resolvePaintTarget(const Document& doc, const Json* layerId,
                                       const Json* frameId, PaintMode mode = PaintMode::Pixels);

struct PixelDiff {
  EditCommand cmd;
  long long count = 0;
};
std::optional<PixelDiff> diffPixels(const EntityId& layerId, const EntityId& frameId,
                                    const Bytes& before, const Bytes& after);

// Records the cel's new pixels as one undo step (alpha lock applied) and answers the number of
// changed pixels of the cel; records nothing when nothing changes. Every tween span whose
// source cel shares the cel's image is rendered again from the new pixels, and the step is
// then one "pixelDelta+tween" composite whose undo restores the generated frames too.
long long commitPixels(OpEditor& editor, const EntityId& layerId, const EntityId& frameId,
                       Bytes next);

// Pixels to write into one cel, in order (a later write of a position wins).
using PixelWrites = std::vector<std::pair<std::uint32_t, std::uint8_t>>;

// The same record for a few named pixels of a large cel, without a copy of it: the writes
// (positions past the cel's buffer are dropped) under the alpha lock become the step. For a
// document without tween spans only; answers the number of changed pixels.
long long commitPixelWrites(OpEditor& editor, const EntityId& layerId, const EntityId& frameId,
                            PixelWrites writes);

// Buffers that stand in for a frame's cel while rendering (frames about to be inserted).
using BufferOverrides = std::unordered_map<EntityId, IndexBuffer>;

// Pixel-delta commands (not yet run) that bring the span's generated frames to what the
// source renders over the frame order (the document's when null); frames without a cel
// compare against a blank buffer. A span that cannot be rendered answers
// "cannot tween span (deformer structure mismatch, tweenId=<id>)".
Result<std::vector<EditCommand>> renderSpanCommands(const Document& doc, const TweenSpan& span,
                                                    const Bytes& source,
                                                    const std::vector<Frame>* frames = nullptr,
                                                    const BufferOverrides* overrides = nullptr);

// The commands (not yet run) of every span whose source cel has the image id, rendered from
// `source` (skipping spans that cannot be rendered).
std::vector<EditCommand> sourceSpanCommands(const Document& doc, const EntityId& imageId,
                                            const Bytes& source);

// The commands (not yet run) of every span whose source cel shares the image of the cel at
// the layer and frame, rendered from that cel's pixels as they are now. For a source cel
// changed outside commitPixels (a stroke written in place): run them and record them with
// the pixel change as one "pixelDelta+tween" step. Spans that cannot be rendered are
// skipped; no cel or no span gives no commands.
std::vector<EditCommand> spanRefreshCommands(const Document& doc, const EntityId& layerId,
                                             const EntityId& frameId);

// The commands (not yet run) that re-render every span with a new frame strictly between its
// ends once `newFrames` are inserted at `position`; `newCels` are the cels those frames will
// hold. The first span that cannot be rendered ends the call with its message.
Result<std::vector<EditCommand>> spanCommandsAfterInsert(const Document& doc,
                                                         const std::vector<Frame>& newFrames,
                                                         const std::vector<Cel>& newCels,
                                                         std::size_t position);

// The parameters an op names: a saved deformer's (by id) or its own, validated; exactly one
// of the two must be given (JSON null counts as not given).
Result<DeformerParams> resolveDeformerParams(const Document& doc, const Json* deformerId,
                                             const Json* params);

std::optional<Failure> validateRampIndices(const Document& doc, const Json* indices);

}  // namespace zek
