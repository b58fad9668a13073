// The saved-deformer library: saving the open transform's parameters, editing a saved
// deformer as a session on the active cel, applying, duplicating, renaming and deleting.
#include "controller/actions/action_ops.hpp"
#include "controller/editor_controller.hpp"
#include "controller/transform/session_texts.hpp"
#include "core/deformer/deformer_params_json.hpp"
#include "core/editing/deformer_pivot.hpp"
#include "core/editing/selection_mask.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "ops/apply_op.hpp"

namespace zek {

void EditorController::saveCurrentDeformer() {
  if (!transforms_.open()) return;
  const DeformerParams& params = transforms_.session()->params;
  const std::string_view key = deformerKindLabelKey(deformerKind(params));
  const std::string label = key.empty() ? std::string(kDeformerFallbackName) : text(key);
  const std::string name = label + " " + std::to_string(attached_.doc().deformers.size() + 1);
  applyOp(editor(),
          Op{{"op", "saveDeformer"}, {"name", name}, {"params", deformerParamsToJson(params)}});
  sync();
}

bool EditorController::editDeformer(const EntityId& deformerId) {
  Document& doc = attached_.doc();
  const Deformer* deformer = nullptr;
  for (const Deformer& d : doc.deformers)
    if (d.id == deformerId) deformer = &d;
  if (!deformer || std::holds_alternative<RotateParams>(deformer->params)) return false;
  if (!findLayer(doc, attached_.layerId) || frameIndex(doc, attached_.frameId) < 0) return false;
  if (!getCel(doc, attached_.layerId, attached_.frameId)) editor().touch();
  const Cel& cel = ensureCel(doc, attached_.layerId, attached_.frameId);
  TransformSession s;
  s.targets = {{attached_.layerId, std::make_shared<Bytes>(*cel.pixels)}};
  s.frameId = attached_.frameId;
  s.params = deformer->params;
  if (const SelectionMaskRecord* record = selection_.mask(doc.width, doc.height)) {
    s.mask = record->mask;
    s.maskPoints = record->points;
  }
  s.pivot = deformerPivot(s.params, doc.width, doc.height);
  transforms_.begin(std::move(s));
  republish();
  return true;
}

void EditorController::applyDeformerToLayer(const EntityId& deformerId) {
  const Op op{{"op", "applyDeformer"},
              {"layerId", attached_.layerId},
              {"frameId", attached_.frameId},
              {"deformerId", deformerId}};
  if (!opErrorText(applyOp(editor(), op))) sync();
}

void EditorController::duplicateDeformer(const EntityId& deformerId) {
  applyOp(editor(), Op{{"op", "duplicateDeformer"}, {"deformerId", deformerId}});
  sync();
}

void EditorController::renameDeformer(const EntityId& deformerId, const std::string& name) {
  applyOp(editor(), Op{{"op", "renameDeformer"}, {"deformerId", deformerId}, {"name", name}});
  sync();
}

void EditorController::deleteDeformer(const EntityId& deformerId) {
  applyOp(editor(), Op{{"op", "deleteDeformer"}, {"deformerId", deformerId}});
  sync();
}

}  // namespace zek
