// Tween spans: creating one over two frames of a layer (its generated frames rendered from the
// source cel), changing its motion or easing, and baking it into ordinary cels.
#include <algorithm>
#include <unordered_map>
#include <variant>

#include "core/history/cel_commands.hpp"
#include "core/history/span_commands.hpp"
#include "core/model/cels.hpp"
#include "core/model/meta.hpp"
#include "core/model/spans.hpp"
#include "core/tween/tween_render.hpp"
#include "core/tween/tween_shape_rules.hpp"
#include "core/util/ids.hpp"
#include "ops/frame/frame_ops.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

using M = OpMessage;
using Motion = decltype(TweenSpan::motion);

// The kinds the parameters name: "pose" (params or deformerId), "path" and "wave".
std::vector<std::string> kindsGiven(const OpArgs& args) {
  std::vector<std::string> out;
  if (givenParam(args, "params") || givenParam(args, "deformerId")) out.push_back("pose");
  if (givenParam(args, "path")) out.push_back("path");
  if (givenParam(args, "wave")) out.push_back("wave");
  return out;
}

std::string kindOf(const TweenSpan& span) {
  if (spanParams(span)) return "pose";
  return spanPath(span) ? "path" : "wave";
}

// The checked motion of one kind; a saved deformer's parameters are copied.
Result<Motion> readMotion(const Document& doc, const OpArgs& args, const std::string& kind) {
  if (kind == "path") {
    for (const char* flag : {"smooth", "closed"}) {
      if (auto checked = boolMember(args, "path", flag); !checked) return fail(checked.failure());
    }
    auto path = normalizeTweenPath(args.get("path"));
    if (!path) return fail(path.failure());
    return Motion{std::move(path.value())};
  }
  if (kind == "wave") {
    auto wave = normalizeTweenWave(args.get("wave"));
    if (!wave) return fail(wave.failure());
    return Motion{std::move(wave.value())};
  }
  auto params = resolveDeformerParams(doc, args.get("deformerId"), args.get("params"));
  if (!params) return fail(params.failure());
  return Motion{std::move(params.value())};
}

// A span on the layer whose range meets positions lo..hi (a shared end counts), or null.
const TweenSpan* overlappingSpan(const Document& doc, const EntityId& layerId, int lo, int hi) {
  for (const TweenSpan& span : doc.tweens) {
    if (span.layerId != layerId) continue;
    const auto range = spanFrameIds(doc, span);
    if (range.empty()) continue;
    if (lo <= frameIndex(doc, range.back()) && frameIndex(doc, range.front()) <= hi) return &span;
  }
  return nullptr;
}

}  // namespace

OpResult addTweenSpanOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  const Layer* layer = findLayerParam(doc, args.get("layerId"));
  if (!layer) return opFailure(unknownLayerMessage(args.get("layerId")));
  if (isTerrain(*layer)) return opFailure(terrainLayerMessage(layer->name));
  const int from = frameParamIndex(doc, args.get("fromFrameId"));
  if (from < 0) return opFailure(unknownFrameMessage(args.get("fromFrameId")));
  const int to = frameParamIndex(doc, args.get("toFrameId"));
  if (to < 0) return opFailure(unknownFrameMessage(args.get("toFrameId")));
  if (from == to) return opFailure(opRefusal(M::SpanNeedsTwoFrames));
  auto easing = nameParam(givenParam(args, "easing"), easingNames, "linear", M::UnknownEasing);
  if (!easing) return opFailure(easing.failure());
  const auto kinds = kindsGiven(args);
  if (kinds.size() > 1) return opFailure(opRefusal(M::SpanKindsExclusive));
  if (kinds.empty()) return opFailure(opRefusal(M::SpanKindNeeded));
  auto motion = readMotion(doc, args, kinds.front());
  if (!motion) return opFailure(motion.failure());
  const int lo = std::min(from, to), hi = std::max(from, to);
  const EntityId layerId = layer->id;
  if (const TweenSpan* other = overlappingSpan(doc, layerId, lo, hi))
    return opFailure(opRefusal(M::SpanOverlap, {other->id}));
  const TweenSpan span{newId("tween"),
                       layerId,
                       doc.frames[static_cast<std::size_t>(lo)].id,
                       doc.frames[static_cast<std::size_t>(hi)].id,
                       easing.value(),
                       std::move(motion.value())};

  // Generated cels that share their picture get one of their own first, so that rendering
  // writes only into this span's frames (blank cels made here stay even when the op fails).
  std::unordered_map<EntityId, int> uses;
  for (const auto& [key, cel] : doc.cels) ++uses[cel.imageId];
  std::vector<CelSwapEntry> unlinked;
  BufferOverrides overrides;
  for (int k = lo + 1; k <= hi; ++k) {
    const EntityId& frameId = doc.frames[static_cast<std::size_t>(k)].id;
    const Cel& cel = editor.ensureCel(layerId, frameId);
    if (uses[cel.imageId] < 2) continue;
    IndexBuffer copy = copyOfPixels(doc, cel);
    unlinked.push_back({frameId, {cel.imageId, cel.pixels}, {newId("image"), copy}});
    overrides[frameId] = copy;
  }
  const Cel& source = editor.ensureCel(layerId, span.fromFrameId);
  auto rendered = renderSpanCommands(doc, span, *source.pixels, nullptr, &overrides);
  if (!rendered) return opFailure(rendered.failure());
  std::vector<EditCommand> steps;
  if (!unlinked.empty())
    steps.push_back(celSwapCommand("unlinkCels", layerId, std::move(unlinked)));
  for (EditCommand& command : rendered.value()) steps.push_back(std::move(command));
  steps.push_back(addTweenSpanCommand(span));
  recordStep(editor, std::move(steps), "addTweenSpan");
  return successWith(hi - lo, "tweenId", span.id);
}

OpResult setTweenSpanOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  const TweenSpan* found = recordParam(doc.tweens, args.get("tweenId"));
  if (!found) return opFailure(opRefusal(M::UnknownTweenSpan, {shown(args.get("tweenId"))}));
  const TweenSpan before = *found;
  const auto kinds = kindsGiven(args);
  const Json* easingGiven = givenParam(args, "easing");
  if (kinds.empty() && !easingGiven) return opFailure(opRefusal(M::SpanNothingToUpdate));
  if (kinds.size() > 1) return opFailure(opRefusal(M::SetSpanKindsExclusive));
  const std::string kind = kindOf(before);
  if (!kinds.empty() && kinds.front() != kind)
    return opFailure(opRefusal(M::SpanKindChange, {before.id, kind, kinds.front()}));
  TweenSpan after = before;
  if (!kinds.empty()) {
    auto motion = readMotion(doc, args, kind);
    if (!motion) return opFailure(motion.failure());
    after.motion = std::move(motion.value());
  }
  auto easing = nameParam(easingGiven, easingNames, before.easing, M::UnknownEasing);
  if (!easing) return opFailure(easing.failure());
  after.easing = easing.value();
  auto rendered = renderSpanCommands(doc, after, *spanSourcePixels(doc, after));
  if (!rendered) return opFailure(rendered.failure());
  EditCommand update = updateTweenSpanCommand(before.id, before, after);
  update.name = "setTweenSpan";
  std::vector<EditCommand> steps{std::move(update)};
  for (EditCommand& command : rendered.value()) steps.push_back(std::move(command));
  const auto generated = static_cast<long long>(generatedFrameIds(doc, before).size());
  recordStep(editor, std::move(steps), "setTweenSpan");
  return successWith(generated, "tweenId", before.id);
}

OpResult bakeTweenSpanOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  int index = 0;
  const TweenSpan* span = recordParam(doc.tweens, args.get("tweenId"), &index);
  if (!span) return opFailure(opRefusal(M::UnknownTweenSpan, {shown(args.get("tweenId"))}));
  const TweenSpan baked = *span;
  editor.apply(removeTweenSpanCommand(baked, index));
  return successWith(0, "tweenId", baked.id);
}

}  // namespace zek
