// The saved-deformer library: saving the open transform's parameters, editing a saved
// deformer as a session on the active cel, applying, duplicating, renaming and deleting.
#include "controller/actions/action_ops.hpp"
#include "controller/actions/transform_actions.hpp"
#include "controller/transform/session_texts.hpp"
#include "core/deformer/deformer_params_json.hpp"
#include "core/editing/deformer_pivot.hpp"
#include "core/editing/selection_mask.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "ops/apply_op.hpp"

namespace zek {

void TransformActions::saveCurrentDeformer() {
  if (!transforms_.open()) return;
  const DeformerParams& params = transforms_.session()->params;
  const std::string_view key = deformerKindLabelKey(deformerKind(params));
  const std::string label = key.empty() ? std::string(kDeformerFallbackName) : host_.text(key, {});
  const std::string name =
      label + " " + std::to_string(host_.attached().doc().deformers.size() + 1);
  applyOp(host_.editor(),
          Op{{"op", "saveDeformer"}, {"name", name}, {"params", deformerParamsToJson(params)}});
  host_.sync();
}

bool TransformActions::editDeformer(const EntityId& deformerId) {
  Document& doc = host_.attached().doc();
  const Deformer* deformer = nullptr;
  for (const Deformer& d : doc.deformers)
    if (d.id == deformerId) deformer = &d;
  if (!deformer || std::holds_alternative<RotateParams>(deformer->params)) return false;
  if (!findLayer(doc, host_.attached().layerId) || frameIndex(doc, host_.attached().frameId) < 0)
    return false;
  if (!getCel(doc, host_.attached().layerId, host_.attached().frameId)) host_.editor().touch();
  const Cel& cel = ensureCel(doc, host_.attached().layerId, host_.attached().frameId);
  TransformSession s;
  s.targets = {{host_.attached().layerId, std::make_shared<Bytes>(*cel.pixels)}};
  s.frameId = host_.attached().frameId;
  s.params = deformer->params;
  if (const SelectionMaskRecord* record = host_.selectionAndMove().mask(doc.width, doc.height)) {
    s.mask = record->mask;
    s.maskPoints = record->points;
  }
  s.pivot = deformerPivot(s.params, doc.width, doc.height);
  transforms_.begin(std::move(s));
  host_.republish();
  return true;
}

void TransformActions::applyDeformerToLayer(const EntityId& deformerId) {
  const Op op{{"op", "applyDeformer"},
              {"layerId", host_.attached().layerId},
              {"frameId", host_.attached().frameId},
              {"deformerId", deformerId}};
  if (!opErrorText(applyOp(host_.editor(), op))) host_.sync();
}

void TransformActions::duplicateDeformer(const EntityId& deformerId) {
  applyOp(host_.editor(), Op{{"op", "duplicateDeformer"}, {"deformerId", deformerId}});
  host_.sync();
}

void TransformActions::renameDeformer(const EntityId& deformerId, const std::string& name) {
  applyOp(host_.editor(), Op{{"op", "renameDeformer"}, {"deformerId", deformerId}, {"name", name}});
  host_.sync();
}

void TransformActions::deleteDeformer(const EntityId& deformerId) {
  applyOp(host_.editor(), Op{{"op", "deleteDeformer"}, {"deformerId", deformerId}});
  host_.sync();
}

}  // namespace zek
