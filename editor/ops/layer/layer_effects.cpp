// setLayerClipped and setLayerOutline: the layer's two live effects, each one undo step.
#include <span>

#include "core/composite/outline.hpp"
#include "core/history/layer_commands.hpp"
#include "core/model/layer_tree.hpp"
#include "ops/layer/layer_ops.hpp"
#include "ops/layer/layer_tree_edit.hpp"
#include "ops/op_messages.hpp"

namespace zek {
namespace {

using M = OpMessage;

std::string joined(std::span<const std::string_view> names) {
  std::string out;
  for (std::string_view name : names) {
    if (!out.empty()) out += '|';
    out += name;
  }
  return out;
}

std::string invalidOutline(const Document& doc) {
  return opMessage(M::InvalidOutline,
                   {std::to_string(static_cast<long long>(doc.palette.colors.size()) - 1),
                    joined(outlineShapes), joined(outlinePlaces)});
}

// The outline the op asks for: none for null, else the current (or default) outline with the
// given fields laid over it.
Result<std::optional<LayerOutline>> requestedOutline(const OpArgs& args, const Document& doc,
                                                     const Layer& layer) {
  const Json* patch = args.get("outline");
  if (patch && patch->is_null()) return std::optional<LayerOutline>();
  if (patch && !patch->is_object()) return wrongParam(args, "outline", "an object or null");
  LayerOutline outline = layer.outline.value_or(defaultOutline());
  const Json* color = member(patch, "color");
  const Json* width = member(patch, "width");
  const Json* shape = member(patch, "shape");
  const Json* place = member(patch, "place");
  if ((color && !asInt(color)) || (width && !asInt(width)) || (shape && !asText(shape)) ||
      (place && !asText(place))) {
    return fail(invalidOutline(doc));
  }
  if (color) outline.color = *asInt(color);
  if (width) outline.width = *asInt(width);
  if (shape) outline.shape = *asText(shape);
  if (place) outline.place = *asText(place);
  if (!isValidOutline(outline, static_cast<int>(doc.palette.colors.size()))) {
    return fail(invalidOutline(doc));
  }
  return std::optional<LayerOutline>(outline);
}

}  // namespace

OpResult setLayerClippedOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto layer = layerParam(doc, args.get("layerId"));
  if (!layer) return opFailure(layer.failure());
  auto clipped = boolParam(args, "clipped");
  if (!clipped) return opFailure(clipped.failure());
  if (*clipped && !hasClipBase(doc, **layer)) {
    return opFailure(opRefusal(M::NoClipBase, {(*layer)->name}));
  }
  if ((*layer)->clipped == *clipped) return opSuccess(0);
  editor.apply(changedLayerCommand(doc, (*layer)->id, "setLayerClipped",
                                   [&](Layer& l) { l.clipped = *clipped; }));
  return opSuccess(0);
}

OpResult setLayerOutlineOp(OpEditor& editor, const Op& op) {
  const OpArgs args(op);
  const Document& doc = editor.doc();
  auto layer = layerParam(doc, args.get("layerId"));
  if (!layer) return opFailure(layer.failure());
  auto outline = requestedOutline(args, doc, **layer);
  if (!outline) return opFailure(outline.failure());
  editor.apply(changedLayerCommand(doc, (*layer)->id, "setLayerOutline",
                                   [&](Layer& l) { l.outline = *outline; }));
  return opSuccess(0);
}

}  // namespace zek
