// Warping one cel: the parameters come from the op's own fields, from the library or from a
// blend of two poses; the warped picture is committed as one pixel step.
#include "core/deformer/deformer_blend.hpp"
#include "core/deformer/deformer_params_json.hpp"
#include "core/warp/warp.hpp"
#include "ops/deformer/deformer_ops.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {
namespace {

using ParamsOf = Result<DeformerParams> (*)(const Document&, const OpArgs&);

// The shared path of all the warp handlers, which differ only in the function that supplies the
// parameters. Target, parameters and mask are resolved before ensureCel is called, so a refusal of
// any of them comes before the cel is touched.
OpResult runWarp(OpEditor& editor, const Op& op, ParamsOf paramsOf) {
  const OpArgs args(op);
  Document& doc = editor.doc();
  auto target = resolvePaintTarget(doc, args.get("layerId"), args.get("frameId"));
  if (!target) return opFailure(target.failure());
  auto params = paramsOf(doc, args);
  if (!params) return opFailure(params.failure());
  auto mask = resolveOptionalMask(args.get("mask"), doc.width, doc.height, &doc);
  if (!mask) return opFailure(mask.failure());
  // Copied, so that the calls below do not depend on the target's layer pointer once the editor
  // has worked on the document.
  const EntityId layerId = target->layer->id;
  // The warp runs on a copy; the cel must keep its old pixels because commitPixels compares
  // against them.
  Bytes pixels = *editor.ensureCel(layerId, target->frameId).pixels;
  // The buffer is brought to exactly width × height: on a 4 × 3 canvas, 10 stored pixels gain two
  // transparent ones, and anything past 12 is cut off.
  pixels.resize(static_cast<std::size_t>(doc.width) * static_cast<std::size_t>(doc.height), 0);
  auto warped =
      warpMasked(pixels, doc.width, doc.height, *params, mask.value() ? &*mask.value() : nullptr);
  if (!warped) return opFailure(warped.failure());
  // commitPixels still applies the alpha lock and updates dependent spans, so the reported count
  // can be lower than the number of pixels the warp moved.
  return opSuccess(commitPixels(editor, layerId, target->frameId, std::move(warped.value())));
}

// {kind, <the op's fields>}, each copied only when the op gives it.
Result<DeformerParams> fieldsAs(const char* kind, const Json* record,
                                std::initializer_list<const char*> fields) {
  Json params{{"kind", kind}};
  for (const char* field : fields) {
    // A field the op lacks is left out rather than set to null, and deformerParamsFromJson judges
    // the result. A puppet op with pins becomes {kind: "puppet", pins: ...}.
    if (const Json* value = member(record, field)) params[field] = *value;
  }
  return deformerParamsFromJson(&params);
}

Result<DeformerParams> meshParams(const Document&, const OpArgs& args) {
  // The fields are taken from inside the op's "mesh" object, whereas the three functions below
  // read the op itself.
  return fieldsAs("mesh", args.get("mesh"), {"cols", "rows", "points", "xs", "ys"});
}

Result<DeformerParams> bezierParams(const Document&, const OpArgs& args) {
  // Here the mesh object is passed on whole, with subdiv beside it.
  return fieldsAs("bezierMesh", &args.op(), {"mesh", "subdiv"});
}

Result<DeformerParams> puppetParams(const Document&, const OpArgs& args) {
  return fieldsAs("puppet", &args.op(), {"pins"});
}

Result<DeformerParams> freeTransformParams(const Document&, const OpArgs& args) {
  return fieldsAs("freeTransform", &args.op(), {"corners", "srcCorners"});
}

Result<DeformerParams> namedParams(const Document& doc, const OpArgs& args) {
  // Exactly one of the two must be given; resolveDeformerParams refuses both together and neither.
  return resolveDeformerParams(doc, args.get("deformerId"), args.get("params"));
}

Result<DeformerParams> blendedParams(const Document& doc, const OpArgs& args) {
  const auto t = asFinite(args.get("t"));
  if (!t) return fail(opRefusal(OpMessage::InvalidTween, {shown(args.get("t"))}));
  const Json* from = args.get("from");
  // Each pose is resolved on its own, so a saved deformer can be blended with parameters written
  // out in the op.
  auto a = resolveDeformerParams(doc, member(from, "deformerId"), member(from, "params"));
  if (!a) return a;
  const Json* to = args.get("to");
  auto b = resolveDeformerParams(doc, member(to, "deformerId"), member(to, "params"));
  if (!b) return b;
  auto blended = interpolateDeformerParams(*a, *b, *t);
  // Two poses that cannot be interpolated give no value, and the op is refused before any pixel is
  // read.
  if (!blended) return fail(opRefusal(OpMessage::CannotTweenStructure));
  return *blended;
}

}  // namespace

OpResult meshWarpLayerOp(OpEditor& editor, const Op& op) {
  return runWarp(editor, op, &meshParams);
}
OpResult bezierMeshWarpLayerOp(OpEditor& editor, const Op& op) {
  return runWarp(editor, op, &bezierParams);
}
OpResult puppetWarpLayerOp(OpEditor& editor, const Op& op) {
  return runWarp(editor, op, &puppetParams);
}
OpResult freeTransformLayerOp(OpEditor& editor, const Op& op) {
  return runWarp(editor, op, &freeTransformParams);
}
OpResult applyDeformerOp(OpEditor& editor, const Op& op) {
  return runWarp(editor, op, &namedParams);
}
OpResult applyDeformerTweenOp(OpEditor& editor, const Op& op) {
  return runWarp(editor, op, &blendedParams);
}

}  // namespace zek
