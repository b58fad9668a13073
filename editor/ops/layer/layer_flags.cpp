// The flag ops: visibility, locks, opacity, name, label and folding change the layer record in
// place (no undo step of their own).
#include <algorithm>

#include "core/model/labels.hpp"
#include "core/model/layer_tree.hpp"
#include "ops/layer/layer_ops.hpp"
#include "ops/layer/layer_tree_edit.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

// The record named by the id parameter, or its failure; groups only when `group` is set.
Result<Layer*> targetLayer(Document& doc, const OpArgs& args, const char* idParam, bool group) {
  auto found = layerParam(doc, args.get(idParam));
  if (!found) return found.failure();
  if (group && !isGroup(**found)) return fail(opRefusal(M::NotAGroup, {shown(args.get(idParam))}));
  return findLayer(doc, (*found)->id);
}

OpResult setBool(OpEditor& editor, const Op& op, const char* idParam, const char* param,
                 bool Layer::*field, bool group = false) {
  const OpArgs args(op);
  auto layer = targetLayer(editor.doc(), args, idParam, group);
  if (!layer) return opFailure(layer.failure());
  auto value = boolParam(args, param);
  if (!value) return opFailure(value.failure());
  editor.changingInPlace(DocumentPart::Layers);
  (*layer)->*field = *value;
  return opSuccess(0);
}

}  // namespace

OpResult setLayerVisibleOp(OpEditor& editor, const Op& op) {
  return setBool(editor, op, "layerId", "visible", &Layer::visible);
}

OpResult setLayerLockedOp(OpEditor& editor, const Op& op) {
  return setBool(editor, op, "layerId", "locked", &Layer::locked);
}

OpResult setLayerAlphaLockedOp(OpEditor& editor, const Op& op) {
  return setBool(editor, op, "layerId", "alphaLocked", &Layer::alphaLocked);
}

OpResult setLayerCollapsedOp(OpEditor& editor, const Op& op) {
  return setBool(editor, op, "groupId", "collapsed", &Layer::collapsed, true);
}

OpResult setLayerOpacityOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  auto layer = targetLayer(editor.doc(), args, "layerId", false);
  if (!layer) return opFailure(layer.failure());
  auto opacity = numberParam(args, "opacity");
  if (!opacity) return opFailure(opacity.failure());
  editor.changingInPlace(DocumentPart::Layers);
  (*layer)->opacity = std::min(1.0, std::max(0.1, *opacity));
  return opSuccess(0);
}

OpResult renameLayerOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  auto layer = targetLayer(editor.doc(), args, "layerId", false);
  if (!layer) return opFailure(layer.failure());
  auto name = textParam(args, "name");
  if (!name) return opFailure(name.failure());
  editor.changingInPlace(DocumentPart::Layers);
  (*layer)->name = std::move(*name);
  return opSuccess(0);
}

OpResult setLayerLabelOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  auto layer = targetLayer(editor.doc(), args, "layerId", false);
  if (!layer) return opFailure(layer.failure());
  editor.changingInPlace(DocumentPart::Layers);
  const Json* label = args.get("label");
  if (!label || label->is_null()) {
    (*layer)->label.reset();
    return opSuccess(0);
  }
  const std::string* text = asText(label);
  if (!text || std::find(layerLabelColors.begin(), layerLabelColors.end(), *text) ==
                   layerLabelColors.end()) {
    return opFailure(opRefusal(M::LabelNotInSet, {shown(label)}));
  }
  (*layer)->label = *text;
  return opSuccess(0);
}

}  // namespace zek
