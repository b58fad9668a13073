// Reordering frames: one frame, or a block. No span may change the frames it covers; a block
// may not tear a tag apart, and tags whose ends move are rewritten.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/history/frame_commands.hpp"
#include "core/history/list_edits.hpp"
#include "core/history/span_commands.hpp"
#include "core/model/spans.hpp"
#include "ops/frame/frame_ops.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

// The tag rewrites of the new order, or the name of a tag it tears.
Result<std::vector<EditCommand>> tagRewrites(const Document& doc, const std::vector<Frame>& order) {
  // Where each frame stands in the new order. That order holds the same frames as the document, so
  // the lookups below find their ids.
  std::unordered_map<EntityId, int> position;
  for (std::size_t i = 0; i < order.size(); ++i) position[order[i].id] = static_cast<int>(i);
  std::vector<EditCommand> out;
  for (const FrameTag& tag : doc.tags) {
    const auto covered = tagFrameIds(doc, tag);
    // A tag that covers no frames cannot be torn and is left as it is.
    if (covered.empty()) continue;
    // The start values lie outside the range on both sides, so the first covered frame sets both.
    int low = static_cast<int>(order.size()), high = -1;
    for (const EntityId& id : covered) {
      low = std::min(low, position[id]);
      high = std::max(high, position[id]);
    }
    // The frames still form one run only if their spread equals their count. Three frames now at
    // 1, 2 and 4 spread over 4 positions, so the tag is torn and the move is refused.
    if (high - low + 1 != static_cast<int>(covered.size()))
      return fail(opRefusal(M::TagTear, {"moveFrames", tag.name}));
    const EntityId& first = order[static_cast<std::size_t>(low)].id;
    const EntityId& last = order[static_cast<std::size_t>(high)].id;
    // A tag may name its ends in either order, and both count as unchanged. A rewritten tag names
    // the earlier frame first.
    const bool same = (tag.fromFrameId == first && tag.toFrameId == last) ||
                      (tag.fromFrameId == last && tag.toFrameId == first);
    if (same) continue;
    FrameTag after = tag;
    after.fromFrameId = first;
    after.toFrameId = last;
    out.push_back(updateFrameTagCommand(tag.id, tag, std::move(after)));
  }
  return out;
}

}  // namespace

// Moves a single frame and checks it against the tween spans only; the tag check and rewrites
// belong to moveFramesOp.
OpResult moveFrameOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  const int at = frameParamIndex(doc, args.get("frameId"));
  if (at < 0) return opFailure(unknownFrameMessage(args.get("frameId")));
  // Without a `to` the frame goes to the front.
  int to = 0;
  if (const Json* given = args.get("to")) {
    auto value = asFinite(given);
    if (!value || *value < 0 || *value >= static_cast<double>(doc.frames.size()))
      return opFailure(opRefusal(M::MoveTargetOutOfRange, {shown(given)}));
    // The fraction is dropped after the range check, so the result stays a valid index: with 4
    // frames, 3.9 becomes 3 and 4 is refused.
    to = static_cast<int>(std::trunc(*value));
  }
  if (to == at) return opSuccess(0);
  std::vector<Frame> order = doc.frames;
  // The frame is taken out before insertAt runs, so `to` is its final index: moving A to 2 in A B
  // C D gives B C A D. This is a trial on a copy, and the document changes only once the span
  // check has passed.
  insertAt(order, to, takeAt(order, at, 1));
  if (const TweenSpan* span = spanChangedBy(doc, order))
    return opFailure(opRefusal(M::TweenSpanChange, {"moveFrame", span->id}));
  editor.apply(moveFrameCommand(at, to));
  return opSuccess(0);
}

OpResult moveFramesOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto block = frameBlock(doc, args.get("frameIds"), opMessage(M::NeedsFrameIds, {"moveFrames"}));
  if (!block) return opFailure(block.failure());
  const auto to = asInt(args.get("to"));
  if (!to || *to < 0 || *to > static_cast<int>(doc.frames.size()))
    return opFailure(opRefusal(M::MoveTargetOutOfRange, {shown(args.get("to"))}));
  // Here `to` is a gap in the old order. The gaps from the block's start to just behind its end
  // leave it where it is.
  if (block->first <= *to && *to <= block->last + 1) return opSuccess(0);
  // Taking the block out shifts later gaps down by its size. With frames 0..5, moving 1..2 to gap
  // 5 gives index 3 and the order 0 3 4 1 2 5, so the block lands before old frame 5.
  const int at = *to > block->last ? *to - block->size() : *to;
  std::vector<Frame> order = doc.frames;
  insertAt(order, at, takeAt(order, block->first, block->size()));
  if (const TweenSpan* span = spanChangedBy(doc, order))
    return opFailure(opRefusal(M::TweenSpanChange, {"moveFrames", span->id}));
  auto steps = tagRewrites(doc, order);
  if (!steps) return opFailure(steps.failure());
  // The tag rewrites and the move are recorded as one step, so the tags and the frame order change
  // together.
  steps->push_back(moveFramesCommand(block->first, block->size(), at));
  recordStep(editor, std::move(steps.value()), "moveFrames");
  return opSuccess(0);
}

}  // namespace zek
