/*
 * Turns raw op parameters into checked positions, layers and frame blocks, and turns finished
 * command lists into one recorded step. Handlers use the readers first, and a failed read comes
 * back as -1, null or a Failure for the handler to report. The span helpers compare an order of
 * frames with the document before it is applied. The recording helpers come last, as they are the
 * part that changes the document.
 */
#include "ops/frame/frame_support.hpp"

#include <algorithm>
#include <set>

#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {

using M = OpMessage;

const Json* givenParam(const OpArgs& args, std::string_view name) {
  const Json* value = args.get(name);
  return value && !value->is_null() ? value : nullptr;
}

// A missing value, one that is not text and an unknown id all give -1, so callers need a single
// check.
int frameParamIndex(const Document& doc, const Json* value) {
  const std::string* id = asText(value);
  return id ? frameIndex(doc, *id) : -1;
}

std::string unknownFrameMessage(const Json* value) {
  return opMessage(M::UnknownFrame, {shown(value)});
}

const Layer* findLayerParam(const Document& doc, const Json* value) {
  const std::string* id = asText(value);
  return id ? findLayer(doc, *id) : nullptr;
}

std::string unknownLayerMessage(const Json* value) {
  return opMessage(M::UnknownLayer, {shown(value)});
}

IndexBuffer copyOfPixels(const Document& doc, const Cel& cel) {
  if (cel.pixels) return std::make_shared<Bytes>(*cel.pixels);
  // A cel without pixels still yields a full buffer of zeros, so callers never have to handle
  // null.
  return std::make_shared<Bytes>(celLengthFor(doc, cel.layerId), 0);
}

OpResult successWith(long long changed, const char* key, const std::string& id) {
  OpResult result = opSuccess(changed);
  result[key] = id;
  return result;
}

std::optional<Failure> lockMessage(const Document& doc, const Layer& layer) {
  if (!isEffectivelyLocked(doc, layer)) return std::nullopt;
  // When both the layer and a parent group are locked, the layer's own lock is the one reported.
  return opRefusal(layer.locked ? M::LayerLocked : M::LayerLockedByParent, {layer.name});
}

std::optional<Failure> tweenDerivedMessage(const Document& doc, const EntityId& layerId,
                                           const EntityId& frameId) {
  const TweenSpan* span = drivingTween(doc, layerId, frameId);
  if (!span) return std::nullopt;
  return opRefusal(M::TweenDerived, {span->id});
}

Result<FrameBlock> frameBlock(const Document& doc, const Json* frameIds,
                              const std::string& emptyMessage) {
  const Json* list = asList(frameIds);
  if (!list || list->empty()) return fail(emptyMessage);
  std::set<std::string> seen;
  for (const Json& id : *list) {
    // Repeats are compared by their JSON text, so this works for entries that are not text. The
    // whole list is checked before any id is looked up, so an unknown id given twice is reported
    // as a repeat.
    if (!seen.insert(id.dump()).second) return fail(opRefusal(M::DuplicateFrameIds));
  }
  std::vector<int> positions;
  for (const Json& id : *list) {
    const int at = frameParamIndex(doc, &id);
    if (at < 0) return fail(unknownFrameMessage(&id));
    positions.push_back(at);
  }
  const auto [low, high] = std::minmax_element(positions.begin(), positions.end());
  // Without repeats, spread equals count only for an unbroken run: 4, 2, 3 gives 4 - 2 + 1 = 3 and
  // passes, while 2, 4 gives 3 for two frames and is refused.
  if (*high - *low + 1 != static_cast<int>(positions.size()))
    return fail(opRefusal(M::NotContiguous));
  return FrameBlock{*low, *high};
}

std::string tweenSpanSignature(const std::vector<Frame>& order, const TweenSpan& span) {
  // A span with a missing end has an empty signature in both orders, so it compares equal and does
  // not block a reorder.
  if (frameIndex(order, span.fromFrameId) < 0 || frameIndex(order, span.toFrameId) < 0) return {};
  std::string out = span.fromFrameId + ">";
  const auto range = spanFrameIds(order, span);
  // The ids are joined in frame order, so swapping two frames inside a span changes its signature
  // just as adding or losing one does.
  for (std::size_t i = 0; i < range.size(); ++i) out += (i ? "," : "") + range[i];
  return out;
}

const TweenSpan* spanChangedBy(const Document& doc, const std::vector<Frame>& order) {
  for (const TweenSpan& span : doc.tweens) {
    if (tweenSpanSignature(doc.frames, span) != tweenSpanSignature(order, span)) return &span;
  }
  return nullptr;
}

void recordStep(OpEditor& editor, std::vector<EditCommand> commands, const std::string& name) {
  if (commands.empty()) return;
  if (commands.size() == 1) {
    editor.apply(std::move(commands.front()));
    return;
  }
  editor.apply(compositeCommand(std::move(commands), name));
}

Result<void> insertFramesStep(OpEditor& editor, EditCommand insertion,
                              const std::vector<Frame>& frames, const std::vector<Cel>& cels,
                              int position, const std::string& name) {
  // Worked out from the document before the insertion, which is why the new frames and cels are
  // passed along. A failure returns here with nothing applied yet.
  auto rebake =
      spanCommandsAfterInsert(editor.doc(), frames, cels, static_cast<std::size_t>(position));
  if (!rebake) return fail(rebake.failure());
  // The insertion must come first, because the span commands after it are meant for the frame list
  // that already holds the new frames.
  std::vector<EditCommand> steps{std::move(insertion)};
  for (EditCommand& command : rebake.value()) steps.push_back(std::move(command));
  recordStep(editor, std::move(steps), name);
  return {};
}

}  // namespace zek
