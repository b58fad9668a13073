// Opening, committing and cancelling transform sessions, and turning one into in-betweens.
#include <algorithm>

#include "controller/actions/action_ops.hpp"
#include "controller/actions/transform_actions.hpp"
#include "controller/transform/mesh_edits.hpp"
#include "core/deformer/deformer_params_json.hpp"
#include "core/editing/layer_pick.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/selection/bounds.hpp"
#include "ops/apply_op.hpp"

namespace zek {
namespace {

Rect unite(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const int x = std::min(a->x, b.x), y = std::min(a->y, b.y);
  return {x, y, std::max(a->x + a->w, b.x + b.w) - x, std::max(a->y + a->h, b.y + b.h) - y};
}

}  // namespace

bool TransformActions::beginTransform(std::string_view kind,
                                      const std::optional<std::vector<EntityId>>& layerIds) {
  Document& doc = host_.attached().doc();
  const EntityId frameId = host_.attached().frameId;
  std::vector<EntityId> candidates =
      layerIds ? *layerIds
               : moveScopeLayers(doc, host_.selectedLayerIds(), host_.attached().layerId);
  std::erase_if(candidates, [&](const EntityId& id) {
    const Layer* layer = findLayer(doc, id);
    return !layer || isGroup(*layer);
  });
  const std::size_t given = candidates.size();
  std::erase_if(candidates, [&](const EntityId& id) { return host_.celLocked(id, frameId); });
  if (candidates.size() != given) host_.feedback().edit(EditFeedbackCode::WarpLockedSkipped);

  const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height);
  std::optional<MaskView> mask;
  if (record) mask = MaskView(record->mask);
  std::vector<TransformTarget> targets;
  std::optional<Rect> box;
  for (const EntityId& id : candidates) {
    if (!getCel(doc, id, frameId)) host_.editor().touch();
    const Cel& cel = ensureCel(doc, id, frameId);
    const auto bounds = contentBounds(*cel.pixels, doc.width, doc.height, mask);
    if (!bounds) continue;
    targets.push_back({id, std::make_shared<Bytes>(*cel.pixels)});
    box = unite(box, *bounds);
  }
  if (!box) {
    if (candidates.size() == 1)
      host_.feedback().edit(EditFeedbackCode::NothingToWarp, findLayer(doc, candidates[0])->name);
    else if (!candidates.empty() || given == 0)
      host_.feedback().edit(EditFeedbackCode::NothingToWarp);
    return false;
  }
  TransformSession session;
  session.targets = std::move(targets);
  session.frameId = frameId;
  session.params = boxParams(kind, box->x, box->y, box->w, box->h);
  if (record) {
    session.mask = record->mask;
    session.maskPoints = record->points;
  }
  session.pivot = {box->x + box->w / 2.0, box->y + box->h / 2.0};
  transforms_.begin(std::move(session));
  host_.republish();
  return true;
}

std::optional<std::string> TransformActions::commitTweenRange(const EntityId& layerId,
                                                              const TweenRange& range) {
  const TransformSession& s = *transforms_.session();
  const OpResult result = applyOp(host_.editor(), Op{{"op", "addTweenSpan"},
                                                     {"layerId", layerId},
                                                     {"fromFrameId", range.fromFrameId},
                                                     {"toFrameId", range.toFrameId},
                                                     {"params", deformerParamsToJson(s.params)}});
  if (auto error = opErrorText(result)) return error;
  if (s.maskPoints) host_.selectionAndMove().setSelection(std::nullopt);
  transforms_.close();
  host_.sync();
  return std::nullopt;
}

std::optional<std::string> TransformActions::commitTransform() {
  if (!transforms_.open()) return std::nullopt;
  const TransformSession& s = *transforms_.session();
  if (s.tweenRange) return commitTweenRange(s.targets.front().layerId, *s.tweenRange);
  OpResult result;
  if (s.tweenId) {
    result = applyOp(host_.editor(), Op{{"op", "setTweenSpan"},
                                        {"tweenId", *s.tweenId},
                                        {"params", deformerParamsToJson(s.params)}});
  } else {
    std::vector<Op> ops;
    for (const TransformTarget& target : s.targets) {
      Op op{{"op", "applyDeformer"},
            {"layerId", target.layerId},
            {"frameId", s.frameId},
            {"params", deformerParamsToJson(s.params)}};
      if (s.maskPoints) op["mask"] = maskPointsOp(*s.maskPoints);
      ops.push_back(std::move(op));
    }
    result = applyOps(host_.editor(), ops);
  }
  if (auto error = opErrorText(result)) return error;
  if (s.maskPoints && !s.tweenId) host_.selectionAndMove().setSelection(std::nullopt);
  transforms_.close();
  host_.sync();
  return std::nullopt;
}

void TransformActions::cancelTransform() {
  if (!transforms_.open()) return;
  transforms_.close();
  host_.republish();
}

void TransformActions::generateInbetweens(int count) {
  if (!transforms_.open() || transforms_.session()->targets.size() != 1) return;
  const TransformSession& s = *transforms_.session();
  Op op{{"op", "generateInbetweens"},
        {"layerId", s.targets.front().layerId},
        {"baseFrameId", s.frameId},
        {"params", deformerParamsToJson(s.params)},
        {"count", count}};
  if (s.maskPoints) op["mask"] = maskPointsOp(*s.maskPoints);
  const OpResult result = applyOp(host_.editor(), op);
  if (auto frameId = opAnsweredId(result, "frameId")) host_.attached().frameId = *frameId;
  if (s.maskPoints) host_.selectionAndMove().setSelection(std::nullopt);
  transforms_.close();
  host_.sync();
}

}  // namespace zek
