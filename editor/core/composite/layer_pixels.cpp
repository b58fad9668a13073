/*
 * Finds the index buffer that stands for a layer in one frame. Terrain cels are rendered on
 * request, while other layers hand out the buffer their cel already holds. Cel and override
 * buffers are compared with canvasLength first, so a caller can index them by canvas position, and
 * null means there is nothing to draw.
 */
#include "core/composite/layer_pixels.hpp"

#include <algorithm>

#include "core/model/cels.hpp"
#include "core/terrain/terrain.hpp"

namespace zek {

// Both sides are widened before the product, which would overflow int at 50000 × 50000. A zero or
// negative side gives 0.
std::size_t canvasLength(const Document& doc) {
  if (doc.width <= 0 || doc.height <= 0) return 0;
  return static_cast<std::size_t>(doc.width) * static_cast<std::size_t>(doc.height);
}

IndexBuffer canvasCelPixels(const Document& doc, const Layer& layer, const std::string& frameId) {
  if (isTerrain(layer) || isGroup(layer)) return nullptr;
  const Cel* cel = getCel(doc, layer.id, frameId);
  if (!cel || !cel->pixels || cel->pixels->size() != canvasLength(doc)) return nullptr;
  return cel->pixels;
}

IndexBuffer shownPixels(const Document& doc, const OverrideMap& overrides, const Layer& layer,
                        const std::string& frameId) {
  if (!overrides.empty()) {
    auto it = overrides.find(layer.id);
    // An override that is null or of another length is passed over, and the cel is used instead.
    if (it != overrides.end() && it->second && it->second->size() == canvasLength(doc)) {
      return it->second;
    }
  }
  return canvasCelPixels(doc, layer, frameId);
}

IndexBuffer layerPixels(const Document& doc, const Layer& layer, const std::string& frameId) {
  if (isTerrain(layer)) {
    if (!getCel(doc, layer.id, frameId)) return nullptr;
    return std::make_shared<Bytes>(renderTerrainLayer(doc, layer, frameId));
  }
  return canvasCelPixels(doc, layer, frameId);
}

OverrideMap withTerrainRenders(const Document& doc, const std::string& frameId,
                               const OverrideMap& overrides) {
  const bool anyTerrain = std::any_of(doc.layers.begin(), doc.layers.end(),
                                      [](const Layer& l) { return isTerrain(l); });
  if (!anyTerrain) return overrides;
  OverrideMap out = overrides;
  for (const Layer& layer : doc.layers) {
    // An entry already present wins whatever it holds; only its key is looked up.
    if (!isTerrain(layer) || out.count(layer.id) || !getCel(doc, layer.id, frameId)) continue;
    out.emplace(layer.id, std::make_shared<Bytes>(renderTerrainLayer(doc, layer, frameId)));
  }
  return out;
}

IndexBuffer applyMask(const IndexBuffer& buffer, const Bytes* mask) {
  if (!mask || !buffer) return buffer;
  // The buffer may be the one a cel holds, so the zeros go into a copy. Pixels beyond the end of a
  // shorter mask stay as they are.
  auto out = std::make_shared<Bytes>(*buffer);
  const std::size_t n = std::min(out->size(), mask->size());
  for (std::size_t i = 0; i < n; ++i) {
    if ((*mask)[i] == 0) (*out)[i] = 0;
  }
  return out;
}

}  // namespace zek
