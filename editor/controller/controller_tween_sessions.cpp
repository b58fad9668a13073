// Path and wave sessions of tween spans: begun on a source cel, edited, applied as a span.
#include <cmath>

#include "controller/actions/action_ops.hpp"
#include "controller/actions/tween_session_actions.hpp"
#include "core/model/cels.hpp"
#include "core/model/spans.hpp"
#include "core/selection/bounds.hpp"
#include "core/tween/tween_shape_rules.hpp"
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
}  // namespace

bool TweenSessionActions::beginTweenPathSession(const EntityId& layerId, const EntityId& a,
                                                const EntityId& b) {
  const Document& doc = host_.attached().doc();
  const auto ends = spanEnds(doc, a, b);
  if (!ends) return false;
  const auto box = sourceBox(doc, layerId, ends->from);
  if (!box) return false;
  const Point first{static_cast<double>(roundHalfUp((2.0 * box->x + box->w) / 2)),
                    static_cast<double>(roundHalfUp((2.0 * box->y + box->h) / 2))};
  host_.activate(layerId, ends->from);
  tweens_.path = PathSession{layerId, ends->from, ends->to, ends->steps, {first},
                             true,    false,      "linear", std::nullopt};
  host_.sync();
  return true;
}

std::optional<std::string> TweenSessionActions::applyTweenMotion(
    const EntityId& layerId, const EntityId& from, const EntityId& to, const std::string& easing,
    const std::optional<EntityId>& tweenId, const char* key, Op motion) {
  Op op = tweenId ? Op{{"op", "setTweenSpan"}, {"tweenId", *tweenId}}
                  : Op{{"op", "addTweenSpan"},
                       {"layerId", layerId},
                       {"fromFrameId", from},
                       {"toFrameId", to},
                       {"easing", easing}};
  op[key] = std::move(motion);
  return opErrorText(applyOp(host_.editor(), op));
}

std::optional<std::string> TweenSessionActions::applyPathSession() {
  if (!tweens_.path) return std::nullopt;
  const PathSession& s = *tweens_.path;
  auto error = applyTweenMotion(s.layerId, s.fromFrameId, s.toFrameId, s.easing, s.tweenId, "path",
                                tweenPathToJson({s.points, s.smooth, s.closed}));
  if (error) return error;
  tweens_.path.reset();
  host_.sync();
  return std::nullopt;
}

void TweenSessionActions::editPath(const std::function<void()>& edit) {
  if (!tweens_.path) return;
  edit();
  host_.republish();
}

void TweenSessionActions::addPathPoint(double x, double y) {
  editPath([&] { tweens_.addPathPoint(x, y); });
}
void TweenSessionActions::movePathPoint(int index, double x, double y) {
  editPath([&] { tweens_.movePathPoint(index, x, y); });
}
void TweenSessionActions::removeLastPathPoint() {
  editPath([&] { tweens_.removeLastPathPoint(); });
}
void TweenSessionActions::setPathSmooth(bool on) {
  editPath([&] { tweens_.setPathFlags(on, std::nullopt); });
}
void TweenSessionActions::setPathClosed(bool on) {
  editPath([&] { tweens_.setPathFlags(std::nullopt, on); });
}

void TweenSessionActions::cancelPathSession() {
  editPath([&] { tweens_.path.reset(); });
}

bool TweenSessionActions::beginTweenWaveSession(const EntityId& layerId, const EntityId& a,
                                                const EntityId& b) {
  const Document& doc = host_.attached().doc();
  const auto ends = spanEnds(doc, a, b);
  if (!ends || !sourceBox(doc, layerId, ends->from)) return false;
  host_.activate(layerId, ends->from);
  TweenWave wave{"x", 2, std::max(2, std::min(doc.height, 512)), 1, std::nullopt};
  tweens_.wave =
      WaveSession{layerId, ends->from, ends->to, ends->steps, wave, "linear", std::nullopt};
  host_.sync();
  return true;
}

void TweenSessionActions::updateWaveSession(const WavePatch& patch) {
  if (!tweens_.wave) return;
  tweens_.patchWave(patch);
  host_.restartPreviewLoops();
  host_.republish();
}

std::optional<std::string> TweenSessionActions::applyWaveSession() {
  if (!tweens_.wave) return std::nullopt;
  const WaveSession& s = *tweens_.wave;
  auto error = applyTweenMotion(s.layerId, s.fromFrameId, s.toFrameId, s.easing, s.tweenId, "wave",
                                tweenWaveToJson(s.wave));
  if (error) return error;
  tweens_.wave.reset();
  host_.sync();
  return std::nullopt;
}

void TweenSessionActions::cancelWaveSession() {
  if (!tweens_.wave) return;
  tweens_.wave.reset();
  host_.stopWaveLoop();
}

}  // namespace zek
