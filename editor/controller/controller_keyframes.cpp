// Keyframe sessions (transform sessions that make or update a pose span), opening a span for
// editing, and the span actions.
#include "controller/actions/action_ops.hpp"
#include "controller/actions/transform_actions.hpp"
#include "controller/transform/session_texts.hpp"
#include "core/editing/deformer_pivot.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "core/warp/warp.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

IndexBuffer sourceCopy(const Document& doc, const EntityId& layerId, const EntityId& frameId) {
  const Cel* cel = getCel(doc, layerId, frameId);
  if (!cel || !cel->pixels) return blankBuffer(doc.width, doc.height);
  return std::make_shared<Bytes>(*cel->pixels);
}

// A keyframe session's start: the canvas corners, no pins, or the even 2 x 2 mesh.
DeformerParams canvasParams(std::string_view kind, int w, int h) {
  if (kind == "puppet") return PuppetParams{};
  if (kind == "mesh") return MeshParams{2, 2, gridPoints(evenLines(w, 2), evenLines(h, 2)), {}, {}};
  return FreeTransformParams{canvasCorners(w, h), std::nullopt};
}

}  // namespace

void TransformActions::openKeyframeSession(TransformSession session) {
  transforms_.begin(std::move(session));
  host_.sync();
}

void TransformActions::beginTweenSpanSession(const EntityId& layerId, const EntityId& from,
                                             const EntityId& to, std::string_view kind) {
  const Document& doc = host_.attached().doc();
  if (!findLayer(doc, layerId) || frameIndex(doc, from) < 0 || frameIndex(doc, to) < 0) return;
  TransformSession s;
  s.targets = {{layerId, sourceCopy(doc, layerId, from)}};
  s.frameId = to;
  s.params = canvasParams(kind, doc.width, doc.height);
  s.pivot = deformerPivot(s.params, doc.width, doc.height);
  s.tweenRange = TweenRange{from, to};
  host_.activate(layerId, to);
  openKeyframeSession(std::move(s));
}

std::optional<std::string> TransformActions::createTweenSpan(const EntityId& layerId,
                                                             const EntityId& from,
                                                             const EntityId& to) {
  if (!transforms_.open()) return host_.text(kNoWarpSessionKey, {});
  return commitTweenRange(layerId, {from, to});
}

bool TransformActions::openTweenSpan(const EntityId& tweenId) {
  const Document& doc = host_.attached().doc();
  const TweenSpan* span = nullptr;
  for (const TweenSpan& t : doc.tweens)
    if (t.id == tweenId) span = &t;
  if (!span) return false;
  const std::vector<EntityId> frames = spanFrameIds(doc, *span);
  if (frames.size() < 2) return false;
  const int steps = static_cast<int>(frames.size()) - 1;
  if (const TweenWave* wave = spanWave(*span)) {
    host_.activate(span->layerId, frames.front());
    tweens_.wave = WaveSession{span->layerId, frames.front(), frames.back(), steps,
                               *wave,         span->easing,   tweenId};
    host_.sync();
    return true;
  }
  if (const TweenPath* path = spanPath(*span)) {
    host_.activate(span->layerId, frames.front());
    tweens_.path = PathSession{span->layerId, frames.front(), frames.back(), steps,  path->points,
                               path->smooth,  path->closed,   span->easing,  tweenId};
    host_.sync();
    return true;
  }
  const DeformerParams& params = *spanParams(*span);
  if (std::holds_alternative<RotateParams>(params)) return false;
  TransformSession s;
  s.targets = {{span->layerId, sourceCopy(doc, span->layerId, frames.front())}};
  s.frameId = frames.back();
  s.params = params;
  s.pivot = deformerPivot(params, doc.width, doc.height);
  s.tweenId = tweenId;
  host_.activate(span->layerId, frames.back());
  openKeyframeSession(std::move(s));
  return true;
}

}  // namespace zek
