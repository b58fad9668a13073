// Generating in-between frames after a base frame: the target layer's picture deformed step by
// step from no change to the full pose, the other layers copied.
#include "core/deformer/deformer_blend.hpp"
#include "core/deformer/deformer_params_json.hpp"
#include "core/history/frame_commands.hpp"
#include "core/model/cels.hpp"
#include "core/util/ids.hpp"
#include "core/warp/warp.hpp"
#include "ops/frame/frame_ops.hpp"
#include "ops/frame/frame_support.hpp"
#include "ops/op_messages.hpp"
#include "ops/op_support.hpp"

namespace zek {

OpResult generateInbetweensOp(OpEditor& editor, const Op& op) {
  using M = OpMessage;
  const OpArgs args(op);
  Document& doc = editor.doc();
  const Layer* layer = findLayerParam(doc, args.get("layerId"));
  if (!layer) return opFailure(unknownLayerMessage(args.get("layerId")));
  if (isTerrain(*layer)) return opFailure(terrainLayerMessage(layer->name));
  const int base = frameParamIndex(doc, args.get("baseFrameId"));
  if (base < 0) return opFailure(unknownFrameMessage(args.get("baseFrameId")));
  const auto count = asInt(args.get("count"));
  if (!count || *count < 1 || *count > 240)
    return opFailure(opRefusal(M::InvalidInbetweenCount, {shown(args.get("count"))}));
  auto params = deformerParamsFromJson(args.get("params"));
  if (!params) return opFailure(params.failure());
  auto mask = resolveOptionalMask(args.get("mask"), doc.width, doc.height, &doc);
  if (!mask) return opFailure(mask.failure());

  const Frame baseFrame = doc.frames[static_cast<std::size_t>(base)];
  Bytes basePixels(static_cast<std::size_t>(doc.width) * static_cast<std::size_t>(doc.height), 0);
  if (const Cel* cel = getCel(doc, layer->id, baseFrame.id); cel && cel->pixels)
    std::copy_n(cel->pixels->begin(), std::min(cel->pixels->size(), basePixels.size()),
                basePixels.begin());
  const DeformerParams identity = identityDeformerParams(*params, doc.width, doc.height);
  const Bytes* maskBytes = mask.value() ? &*mask.value() : nullptr;
  std::vector<Frame> frames;
  std::vector<Cel> cels;
  for (int k = 1; k <= *count; ++k) {
    auto pose = interpolateDeformerParams(identity, *params, static_cast<double>(k) / *count);
    if (!pose) return opFailure(opRefusal(M::CannotTweenDeformer));
    frames.push_back({newId("frame"), baseFrame.durationMs});
    for (const Layer& each : doc.layers) {
      const Cel* cel = getCel(doc, each.id, baseFrame.id);
      if (!cel) continue;
      if (each.id != layer->id) {
        cels.push_back(makeCel(each.id, frames.back().id, copyOfPixels(doc, *cel)));
        continue;
      }
      auto warped = warpMasked(basePixels, doc.width, doc.height, *pose, maskBytes);
      if (!warped) return opFailure(warped.failure());
      cels.push_back(
          makeCel(each.id, frames.back().id, std::make_shared<Bytes>(std::move(warped.value()))));
    }
  }
  auto step = insertFramesStep(editor, addFramesCommand(frames, cels, base + 1), frames, cels,
                               base + 1, "generateInbetweens");
  if (!step) return opFailure(step.failure());
  return successWith(*count, "frameId", frames.back().id);
}

}  // namespace zek
