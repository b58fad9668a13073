// Deleting a frame: the tags it ends are shortened or removed, the spans it ends are removed
// (their frames stay as drawn) and the spans it lies inside are rendered again without it.
#include <algorithm>

#include "core/history/frame_commands.hpp"
#include "core/history/span_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/spans.hpp"
#include "core/tween/tween_render.hpp"
#include "ops/frame/frame_ops.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

using Steps = std::vector<EditCommand>;

// Removals run one after another, so each one's position counts the earlier removals.
void tagSteps(const Document& doc, const EntityId& frameId, Steps& steps) {
  int removed = 0;
  for (std::size_t i = 0; i < doc.tags.size(); ++i) {
    const FrameTag& tag = doc.tags[i];
    const auto covered = tagFrameIds(doc, tag);
    const auto at = std::find(covered.begin(), covered.end(), frameId);
    if (at == covered.end()) continue;
    if (covered.size() == 1) {
      steps.push_back(removeFrameTagCommand(tag, static_cast<int>(i) - removed++));
      continue;
    }
    const bool first = at == covered.begin(), last = at + 1 == covered.end();
    if (!first && !last) continue;
    FrameTag after = tag;
    after.fromFrameId = first ? covered[1] : covered.front();
    after.toFrameId = last ? covered[covered.size() - 2] : covered.back();
    steps.push_back(updateFrameTagCommand(tag.id, tag, std::move(after)));
  }
}

void spanSteps(const Document& doc, const EntityId& frameId, const std::vector<Frame>& without,
               Steps& steps) {
  int removed = 0;
  for (std::size_t i = 0; i < doc.tweens.size(); ++i) {
    const TweenSpan& span = doc.tweens[i];
    if (span.fromFrameId == frameId || span.toFrameId == frameId) {
      steps.push_back(removeTweenSpanCommand(span, static_cast<int>(i) - removed++));
      continue;
    }
    const auto range = spanFrameIds(doc, span);
    if (std::find(range.begin(), range.end(), frameId) == range.end()) continue;
    // A span that cannot be rendered keeps its frames as they are drawn.
    auto rendered = renderSpanCommands(doc, span, *spanSourcePixels(doc, span), &without);
    if (!rendered) continue;
    for (EditCommand& command : rendered.value()) steps.push_back(std::move(command));
  }
}

}  // namespace

OpResult deleteFrameOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  if (doc.frames.size() <= 1) return opFailure(opRefusal(OpMessage::LastFrame));
  const int at = frameParamIndex(doc, args.get("frameId"));
  if (at < 0) return opFailure(unknownFrameMessage(args.get("frameId")));
  const Frame frame = doc.frames[static_cast<std::size_t>(at)];
  std::vector<Frame> without = doc.frames;
  without.erase(without.begin() + at);

  Steps steps;
  tagSteps(doc, frame.id, steps);
  spanSteps(doc, frame.id, without, steps);
  std::vector<Cel> cels;
  for (const Layer& layer : doc.layers) {
    if (const Cel* cel = getCel(doc, layer.id, frame.id)) cels.push_back(*cel);
  }
  steps.push_back(deleteFrameCommand(frame, at, std::move(cels)));
  recordStep(editor, std::move(steps), "deleteFrame");
  return opSuccess(0);
}

}  // namespace zek
