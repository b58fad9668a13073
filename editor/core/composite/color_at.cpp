#include "core/color/color_value.hpp"
#include "core/composite/flatten.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/terrain/terrain.hpp"

namespace zek {

std::optional<std::string> colorAt(const Document& doc, const std::string& frameId, int x, int y) {
  if (x < 0 || y < 0 || x >= doc.width || y >= doc.height) return std::nullopt;
  const std::size_t p = static_cast<std::size_t>(y) * doc.width + x;
  const bool clipping = anyLayerClipped(doc);
  int found = 0;
  for (const Layer& layer : doc.layers) {
    // Groups carry no pixels, whatever cel a file may have stored under one.
    if (isGroup(layer) || !isEffectivelyVisible(doc, layer)) continue;
    if (!getCel(doc, layer.id, frameId)) continue;
    int v = 0;
    if (isTerrain(layer)) {
      v = terrainPixelAt(doc, layer, frameId, x, y);
    } else if (IndexBuffer px = canvasCelPixels(doc, layer, frameId)) {
      v = (*px)[p];
    }
    if (v != 0 && (!clipping || passesClipAt(doc, layer, frameId, p))) found = v;
  }
  if (found == 0) return "transparent";
  const auto& colors = doc.palette.colors;
  return formatHexColor(static_cast<std::size_t>(found) < colors.size() ? colors[found] : 0);
}

}  // namespace zek
