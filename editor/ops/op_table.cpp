#include "ops/op_table.hpp"

#include "ops/op_messages.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace zek {
namespace {

using G = OpGroup;
constexpr bool kRecorded = false;
constexpr bool kInPlace = true;

std::vector<OpSpec> buildTable() {
  return {
      {"drawPixels", G::Pixel, {"layerId", "frameId", "pixels", "palette"}, kRecorded},
      {"fill", G::Pixel, {"layerId", "frameId", "x", "y", "color", "palette", "mask", "sampleAllLayers", "symmetry", "dither", "wrap"}, kRecorded},
      {"drawShape", G::Pixel, {"layerId", "frameId", "shape", "x0", "y0", "x1", "y1", "filled", "color", "palette", "iso", "symmetry", "dither", "wrap"}, kRecorded},
      {"drawStroke", G::Pixel, {"layerId", "frameId", "points", "brush", "color", "erase", "palette", "symmetry", "wrap"}, kRecorded},
      {"drawText", G::Pixel, {"layerId", "frameId", "text", "font", "x", "y", "scale", "color", "letterSpacing", "lineHeight", "palette", "mask"}, kRecorded},
      {"drawGradient", G::Pixel, {"layerId", "frameId", "shape", "from", "to", "source", "bands", "palette", "mask"}, kRecorded},
      {"mirrorHalf", G::Pixel, {"layerId", "frameId", "direction", "symmetry"}, kRecorded},
      {"clearLayer", G::Pixel, {"layerId", "frameId"}, kRecorded},
      {"translatePixels", G::Pixel, {"layerId", "frameId", "dx", "dy", "mask", "wrap"}, kRecorded},
      {"flipPixels", G::Pixel, {"layerId", "frameId", "axis", "mask"}, kRecorded},
      {"rotateLayer", G::Pixel, {"layerId", "frameId", "degrees", "mask"}, kRecorded},
      {"meshWarpLayer", G::Deformer, {"layerId", "frameId", "mesh", "mask"}, kRecorded},
      {"bezierMeshWarpLayer", G::Deformer, {"layerId", "frameId", "mesh", "subdiv", "mask"}, kRecorded},
      {"puppetWarpLayer", G::Deformer, {"layerId", "frameId", "pins", "mask"}, kRecorded},
      {"freeTransformLayer", G::Deformer, {"layerId", "frameId", "corners", "srcCorners", "mask"}, kRecorded},
      {"addLayer", G::Layer, {"name", "kind", "parentId", "terrain"}, kRecorded},
      {"duplicateLayer", G::Layer, {"layerId", "name"}, kRecorded},
      {"deleteLayer", G::Layer, {"layerId"}, kRecorded},
      {"moveLayer", G::Layer, {"layerId", "to", "parentId"}, kRecorded},
      {"setLayerVisible", G::Layer, {"layerId", "visible"}, kInPlace},
      {"setLayerLocked", G::Layer, {"layerId", "locked"}, kInPlace},
      {"setLayerAlphaLocked", G::Layer, {"layerId", "alphaLocked"}, kInPlace},
      {"setLayerOpacity", G::Layer, {"layerId", "opacity"}, kInPlace},
      {"setLayerClipped", G::Layer, {"layerId", "clipped"}, kRecorded},
      {"setLayerOutline", G::Layer, {"layerId", "outline"}, kRecorded},
      {"renameLayer", G::Layer, {"layerId", "name"}, kInPlace},
      {"groupLayers", G::Layer, {"layerIds", "name"}, kRecorded},
      {"ungroupLayers", G::Layer, {"groupId"}, kRecorded},
      {"mergeLayers", G::Layer, {"layerIds", "name"}, kRecorded},
      {"setLayerLabel", G::Layer, {"layerId", "label"}, kInPlace},
      {"setLayerCollapsed", G::Layer, {"groupId", "collapsed"}, kInPlace},
      {"setTerrainBase", G::Terrain, {"layerId", "terrain"}, kRecorded},
      {"paintTerrain", G::Terrain, {"layerId", "frameId", "cells", "rect", "fill", "on"}, kRecorded},
      {"bakeTerrainLayer", G::Terrain, {"layerId"}, kRecorded},
      {"saveDeformer", G::Deformer, {"name", "params"}, kInPlace},
      {"deleteDeformer", G::Deformer, {"deformerId"}, kInPlace},
      {"renameDeformer", G::Deformer, {"deformerId", "name"}, kInPlace},
      {"duplicateDeformer", G::Deformer, {"deformerId", "name"}, kInPlace},
      {"applyDeformer", G::Deformer, {"layerId", "frameId", "deformerId", "params", "mask"}, kRecorded},
      {"applyDeformerTween", G::Deformer, {"layerId", "frameId", "from", "to", "t", "mask"}, kRecorded},
      {"addFrame", G::Frame, {"afterFrameId", "durationMs"}, kRecorded},
      {"duplicateFrame", G::Frame, {"frameId"}, kRecorded},
      {"deleteFrame", G::Frame, {"frameId"}, kRecorded},
      {"moveFrame", G::Frame, {"frameId", "to"}, kRecorded},
      {"moveFrames", G::Frame, {"frameIds", "to"}, kRecorded},
      {"copyFrames", G::Frame, {"frameIds", "to"}, kRecorded},
      {"setFrameDuration", G::Frame, {"frameId", "durationMs"}, kInPlace},
      {"moveCels", G::Frame, {"layerId", "frameIds", "targetLayerId", "targetFrameIndex"}, kRecorded},
      {"copyCels", G::Frame, {"layerId", "frameIds", "targetLayerId", "targetFrameIndex"}, kRecorded},
      {"linkCels", G::Frame, {"layerId", "frameIds", "sourceFrameId"}, kRecorded},
      {"unlinkCels", G::Frame, {"layerId", "frameIds"}, kRecorded},
      {"generateInbetweens", G::Frame, {"layerId", "baseFrameId", "params", "count", "mask"}, kRecorded},
      {"addTweenSpan", G::Frame, {"layerId", "fromFrameId", "toFrameId", "deformerId", "params", "path", "wave", "easing"}, kRecorded},
      {"setTweenSpan", G::Frame, {"tweenId", "deformerId", "params", "path", "wave", "easing"}, kRecorded},
      {"bakeTweenSpan", G::Frame, {"tweenId"}, kRecorded},
      {"addTag", G::Frame, {"name", "fromFrameId", "toFrameId", "direction"}, kRecorded},
      {"setTag", G::Frame, {"tagId", "name", "fromFrameId", "toFrameId", "direction"}, kRecorded},
      {"deleteTag", G::Frame, {"tagId"}, kRecorded},
      {"setPaletteColor", G::Palette, {"index", "color"}, kRecorded},
      {"addPaletteColor", G::Palette, {"color"}, kRecorded},
      {"removePaletteColor", G::Palette, {"index", "onUsed"}, kRecorded},
      {"movePaletteColor", G::Palette, {"from", "to"}, kRecorded},
      {"importPalette", G::Palette, {"colors", "names"}, kRecorded},
      {"setPaletteColorName", G::Palette, {"index", "name"}, kInPlace},
      {"placePaletteColor", G::Palette, {"index", "cell"}, kInPlace},
      {"sortPaletteColors", G::Palette, {"indices", "by"}, kInPlace},
      {"setPaletteGridCols", G::Palette, {"cols"}, kInPlace},
      {"setPaletteGridRows", G::Palette, {"rows"}, kInPlace},
      {"addVariant", G::Palette, {"name", "from"}, kInPlace},
      {"setVariant", G::Palette, {"variantId", "name", "order"}, kInPlace},
      {"deleteVariant", G::Palette, {"variantId"}, kInPlace},
      {"setVariantColor", G::Palette, {"variantId", "index", "color"}, kRecorded},
      {"shiftVariantColors", G::Palette, {"variantId", "target", "dh", "ds", "dl"}, kRecorded},
      {"addRamp", G::Palette, {"name", "indices"}, kInPlace},
      {"setRamp", G::Palette, {"rampId", "name", "indices"}, kInPlace},
      {"deleteRamp", G::Palette, {"rampId"}, kInPlace},
      {"setRampCycle", G::Palette, {"rampId", "cycle"}, kInPlace},
      {"shadePixels", G::Pixel, {"layerId", "frameId", "points", "mask", "ramp", "step"}, kRecorded},
      {"addSlice", G::Document, {"name", "x", "y", "w", "h", "export"}, kInPlace},
      {"setSlice", G::Document, {"sliceId", "name", "x", "y", "w", "h", "export"}, kInPlace},
      {"deleteSlice", G::Document, {"sliceId"}, kInPlace},
      {"saveSelection", G::Document, {"name", "mask"}, kInPlace},
      {"renameSelection", G::Document, {"selectionId", "name"}, kInPlace},
      {"deleteSelection", G::Document, {"selectionId"}, kInPlace},
      {"setDocMeta", G::Document, {"meta"}, kInPlace},
      {"setTileMode", G::Document, {"tile"}, kInPlace},
      {"resizeCanvas", G::Document, {"width", "height", "offsetX", "offsetY"}, kRecorded},
      {"scaleDocument", G::Document, {"factor"}, kRecorded},
  };
}

struct Hint {
  std::string_view op, param, text;
};

constexpr std::array<Hint, 8> kHints{{
    {"addFrame", "copyFrom", "to copy a frame's pixels use op 'duplicateFrame'"},
    {"addLayer", "copyFrom", "to copy a layer (pixels included) use op 'duplicateLayer'"},
    {"resizeCanvas", "factor",
     "resizeCanvas takes width/height; to scale the ARTWORK up use op 'scaleDocument'"},
    {"addPaletteColor", "name", "to name a slot use op 'setPaletteColorName'"},
    {"paintTerrain", "pixels",
     "paintTerrain takes CELL coordinates: cells:[{x,y}] | rect:{x,y,w,h} | fill:{x,y}"},
    {"paintTerrain", "color",
     "a terrain layer has no color of its own \u2014 the colors come from its base block"},
    {"addVariant", "colors",
     "to set a variant's colors use op 'setVariantColor' per slot, or 'shiftVariantColors'"},
    {"setVariantColor", "indices",
     "setVariantColor takes one slot; for a range use op 'shiftVariantColors' with "
     "target:{indices}"},
}};

std::string joinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    out += names[i];
  }
  return out;
}

bool accepts(const OpSpec& spec, std::string_view param) {
  return std::find(spec.params.begin(), spec.params.end(), param) != spec.params.end();
}

}  // namespace

const std::vector<OpSpec>& opTable() {
  static const std::vector<OpSpec> table = buildTable();
  return table;
}

const OpSpec* findOpSpec(std::string_view name) {
  for (const auto& spec : opTable()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

std::vector<std::string_view> opsAccepting(std::string_view param) {
  std::vector<std::string_view> out;
  for (const auto& spec : opTable()) {
    if (accepts(spec, param)) out.push_back(spec.name);
  }
  return out;
}

std::optional<std::string_view> opParamHint(std::string_view op, std::string_view param) {
  for (const auto& hint : kHints) {
    if (hint.op == op && hint.param == param) return hint.text;
  }
  return std::nullopt;
}

std::optional<std::string> checkOpParams(const nlohmann::ordered_json& op) {
  if (!op.is_object()) return std::nullopt;
  auto name = op.find("op");
  if (name == op.end() || !name->is_string()) return std::nullopt;
  const std::string& opName = name->get_ref<const std::string&>();
  const OpSpec* spec = findOpSpec(opName);
  if (!spec) return std::nullopt;
  for (auto it = op.begin(); it != op.end(); ++it) {
    const std::string& member = it.key();
    if (member == "op" || accepts(*spec, member)) continue;
    if (auto hint = opParamHint(opName, member)) {
      return opMessage(OpMessage::UnknownParamHint, {member, opName, std::string(*hint)});
    }
    std::string message =
        opMessage(OpMessage::UnknownParam, {member, opName, joinNames(spec->params)});
    auto others = opsAccepting(member);
    if (!others.empty()) message += opMessage(OpMessage::AcceptedBy, {member, joinNames(others)});
    return message;
  }
  return std::nullopt;
}

}  // namespace zek
