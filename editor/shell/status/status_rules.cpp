#include "shell/status/status_rules.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/model/layer_tree.hpp"
#include "core/model/spans.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

namespace {

constexpr std::array<const char*, 9> kTerrainTools{
    "pen", "eraser", "line", "polyline", "rect-fill", "fill", "eyedropper", "hand", "zoom"};

constexpr std::array<std::pair<const char*, const char*>, 22> kToolNames{{
    {"pen", "status.tool.pen"},
    {"eraser", "status.tool.eraser"},
    {"fill", "status.tool.fill"},
    {"gradient", "status.tool.gradient"},
    {"eyedropper", "status.tool.eyedropper"},
    {"line", "status.tool.line"},
    {"polyline", "status.tool.polyline"},
    {"rect", "status.tool.rect"},
    {"rect-fill", "status.tool.rectFill"},
    {"ellipse", "status.tool.ellipse"},
    {"ellipse-fill", "status.tool.ellipseFill"},
    {"select-rect", "status.tool.selectRect"},
    {"select-lasso", "status.tool.selectLasso"},
    {"select-wand", "status.tool.selectWand"},
    {"slice", "status.tool.slice"},
    {"text", "status.tool.text"},
    {"move", "status.tool.move"},
    {"transform", "status.tool.transform"},
    {"puppet", "status.tool.puppet"},
    {"mesh", "status.tool.mesh"},
    {"zoom", "status.tool.zoom"},
    {"hand", "status.tool.hand"},
}};

// Tool → hint, after the floating pixels' rows; the selection rows depend on the selection.
constexpr std::array<std::pair<const char*, const char*>, 4> kToolHints{{
    {"move", "hint.move"},
    {"slice", "hint.slice"},
    {"text", "hint.text"},
    {"select-wand", "hint.selectWand"},
}};

bool isTerrainBase(const Document& doc, const EntityId& layerId) {
  return std::any_of(doc.layers.begin(), doc.layers.end(), [&](const Layer& layer) {
    return layer.kind == LayerKind::Terrain && layer.terrain &&
           layer.terrain->baseLayerId == layerId;
  });
}

}  // namespace

std::optional<std::string> standingNoticeKey(const Document& doc, const EntityId& layerId,
                                             const EntityId& frameId, const std::string& tool) {
  const Layer* layer = findLayer(doc, layerId);
  if (!layer) return std::nullopt;
  if (isEffectivelyLocked(doc, *layer)) return "notice.layerLocked";
  if (!isEffectivelyVisible(doc, *layer) && !isTerrainBase(doc, layerId))
    return "notice.layerHidden";
  if (drivingTween(doc, layerId, frameId)) return "notice.tweenLocked";
  if (layer->kind == LayerKind::Terrain &&
      std::find(kTerrainTools.begin(), kTerrainTools.end(), tool) == kTerrainTools.end())
    return "notice.terrainTool";
  return std::nullopt;
}

std::optional<std::string> toolHintKey(const HintInputs& in) {
  if (in.floating) return *in.floating == "move" ? "hint.floatingMove" : "hint.floatingPaste";
  for (const auto& [tool, key] : kToolHints)
    if (in.tool == tool) return key;
  const bool selecting = in.tool == "select-rect" || in.tool == "select-lasso";
  if (selecting && in.selection) return "hint.selectInside";
  if (in.tool == "select-rect") return "hint.selectRect";
  if (in.tool == "select-lasso") return "hint.select";
  if (in.symmetry) return "hint.symmetry";
  return std::nullopt;
}

std::string statusToolName(const std::string& tool, const strings::StringTable& strings) {
  for (const auto& [id, key] : kToolNames)
    if (tool == id) return strings.text(key);
  return tool;
}

std::string cursorColorText(const CursorColor& c, const strings::StringTable& strings) {
  std::string rgb = std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
  if (c.a < 255) {
    rgb += ' ';
    rgb += std::to_string(c.a);
  }
  return strings.format("status.color", {rgb, c.index});
}

std::string tileModeText(const std::string& mode) {
  return mode == "both" ? "x+y" : mode;
}

}  // namespace zek
