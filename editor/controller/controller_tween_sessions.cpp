// Path, wave and keyframe sessions of tween spans, and the span actions around them.
#include <cmath>

#include "controller/actions/action_ops.hpp"
#include "controller/editor_controller.hpp"
#include "controller/transform/session_texts.hpp"
#include "core/deformer/deformer_params_json.hpp"
#include "core/editing/deformer_pivot.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "core/selection/bounds.hpp"
#include "core/tween/tween_shape_rules.hpp"
#include "core/warp/warp.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

// Two different frames, in timeline order, with the number of frames between them.
struct SpanEnds {
  EntityId from, to;
  int steps = 0;
};
std::optional<SpanEnds> spanEnds(const Document& doc, const EntityId& a, const EntityId& b) {
  const int ia = frameIndex(doc, a), ib = frameIndex(doc, b);
  if (ia < 0 || ib < 0 || ia == ib) return std::nullopt;
  if (ia < ib) return SpanEnds{a, b, ib - ia};
  return SpanEnds{b, a, ia - ib};
}

// The box of the cel's non-zero pixels, none for a missing or transparent cel.
std::optional<Rect> sourceBox(const Document& doc, const EntityId& layerId,
                              const EntityId& frameId) {
  const Cel* cel = getCel(doc, layerId, frameId);
  if (!cel || !cel->pixels) return std::nullopt;
  return contentBounds(*cel->pixels, doc.width, doc.height);
}

// round(v), halves up.
int roundHalfUp(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

IndexBuffer sourceCopy(const Document& doc, const EntityId& layerId, const EntityId& frameId) {
  const Cel* cel = getCel(doc, layerId, frameId);
  if (!cel || !cel->pixels) return blankBuffer(doc.width, doc.height);
  return std::make_shared<Bytes>(*cel->pixels);
}

DeformerParams canvasParams(std::string_view kind, int w, int h) {
  if (kind == "puppet") return PuppetParams{};
  if (kind == "mesh") return MeshParams{2, 2, gridPoints(evenLines(w, 2), evenLines(h, 2)), {}, {}};
  return FreeTransformParams{canvasCorners(w, h), std::nullopt};
}

}  // namespace

void EditorController::activate(const EntityId& layerId, const EntityId& frameId) {
  attached_.layerId = layerId;
  attached_.frameId = frameId;
}

bool EditorController::beginTweenPathSession(const EntityId& layerId, const EntityId& a,
                                             const EntityId& b) {
  const Document& doc = attached_.doc();
  const auto ends = spanEnds(doc, a, b);
  if (!ends) return false;
  const auto box = sourceBox(doc, layerId, ends->from);
  if (!box) return false;
  const Point first{static_cast<double>(roundHalfUp((2.0 * box->x + box->w) / 2)),
                    static_cast<double>(roundHalfUp((2.0 * box->y + box->h) / 2))};
  activate(layerId, ends->from);
  tweens_.path = PathSession{layerId, ends->from, ends->to, ends->steps, {first}, true, false,
                             "linear", std::nullopt};
  sync();
  return true;
}

std::optional<std::string> EditorController::applyTweenMotion(
    const EntityId& layerId, const EntityId& from, const EntityId& to, const std::string& easing,
    const std::optional<EntityId>& tweenId, const char* key, Op motion) {
  Op op = tweenId ? Op{{"op", "setTweenSpan"}, {"tweenId", *tweenId}}
                  : Op{{"op", "addTweenSpan"},
                       {"layerId", layerId},
                       {"fromFrameId", from},
                       {"toFrameId", to},
                       {"easing", easing}};
  op[key] = std::move(motion);
  return opErrorText(applyOp(editor(), op));
}

std::optional<std::string> EditorController::applyPathSession() {
  if (!tweens_.path) return std::nullopt;
  const PathSession& s = *tweens_.path;
  auto error = applyTweenMotion(s.layerId, s.fromFrameId, s.toFrameId, s.easing, s.tweenId, "path",
                                tweenPathToJson({s.points, s.smooth, s.closed}));
  if (error) return error;
  tweens_.path.reset();
  sync();
  return std::nullopt;
}

void EditorController::cancelPathSession() {
  tweens_.path.reset();
}

bool EditorController::beginTweenWaveSession(const EntityId& layerId, const EntityId& a,
                                             const EntityId& b) {
  const Document& doc = attached_.doc();
  const auto ends = spanEnds(doc, a, b);
  if (!ends || !sourceBox(doc, layerId, ends->from)) return false;
  activate(layerId, ends->from);
  TweenWave wave{"x", 2, std::max(2, std::min(doc.height, 512)), 1, std::nullopt};
  tweens_.wave =
      WaveSession{layerId, ends->from, ends->to, ends->steps, wave, "linear", std::nullopt};
  sync();
  return true;
}

void EditorController::updateWaveSession(const WavePatch& patch) {
  if (!tweens_.wave) return;
  tweens_.patchWave(patch);
  restartPreviewLoops();
  republish();
}

std::optional<std::string> EditorController::applyWaveSession() {
  if (!tweens_.wave) return std::nullopt;
  const WaveSession& s = *tweens_.wave;
  auto error = applyTweenMotion(s.layerId, s.fromFrameId, s.toFrameId, s.easing, s.tweenId, "wave",
                                tweenWaveToJson(s.wave));
  if (error) return error;
  tweens_.wave.reset();
  sync();
  return std::nullopt;
}

void EditorController::cancelWaveSession() {
  if (!tweens_.wave) return;
  tweens_.wave.reset();
  stopWaveLoop();
}

void EditorController::openKeyframeSession(TransformSession session) {
  transforms_.begin(std::move(session));
  sync();
}

void EditorController::beginTweenSpanSession(const EntityId& layerId, const EntityId& from,
                                             const EntityId& to, std::string_view kind) {
  const Document& doc = attached_.doc();
  if (!findLayer(doc, layerId) || frameIndex(doc, from) < 0 || frameIndex(doc, to) < 0) return;
  TransformSession s;
  s.targets = {{layerId, sourceCopy(doc, layerId, from)}};
  s.frameId = to;
  s.params = canvasParams(kind, doc.width, doc.height);
  s.pivot = deformerPivot(s.params, doc.width, doc.height);
  s.tweenRange = TweenRange{from, to};
  activate(layerId, to);
  openKeyframeSession(std::move(s));
}

std::optional<std::string> EditorController::createTweenSpan(const EntityId& layerId,
                                                             const EntityId& from,
                                                             const EntityId& to) {
  if (!transforms_.open()) return text(kNoWarpSessionKey);
  return commitTweenRange(layerId, {from, to});
}

bool EditorController::openTweenSpan(const EntityId& tweenId) {
  const Document& doc = attached_.doc();
  const TweenSpan* span = nullptr;
  for (const TweenSpan& t : doc.tweens)
    if (t.id == tweenId) span = &t;
  if (!span) return false;
  const std::vector<EntityId> frames = spanFrameIds(doc, *span);
  if (frames.size() < 2) return false;
  const int steps = static_cast<int>(frames.size()) - 1;
  if (const TweenWave* wave = spanWave(*span)) {
    activate(span->layerId, frames.front());
    tweens_.wave =
        WaveSession{span->layerId, frames.front(), frames.back(), steps, *wave, span->easing, tweenId};
    sync();
    return true;
  }
  if (const TweenPath* path = spanPath(*span)) {
    activate(span->layerId, frames.front());
    tweens_.path = PathSession{span->layerId, frames.front(), frames.back(), steps, path->points,
                               path->smooth, path->closed, span->easing, tweenId};
    sync();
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
  activate(span->layerId, frames.back());
  openKeyframeSession(std::move(s));
  return true;
}

void EditorController::bakeTweenSpan(const EntityId& tweenId) {
  if (!opErrorText(applyOp(editor(), Op{{"op", "bakeTweenSpan"}, {"tweenId", tweenId}}))) sync();
}

void EditorController::setTweenEasing(const EntityId& tweenId, const std::string& easing) {
  const Op op{{"op", "setTweenSpan"}, {"tweenId", tweenId}, {"easing", easing}};
  if (!opErrorText(applyOp(editor(), op))) sync();
}

}  // namespace zek
