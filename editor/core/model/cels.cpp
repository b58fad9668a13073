#include "core/model/cels.hpp"

#include <cmath>

#include "core/model/layer_tree.hpp"
#include "core/util/ids.hpp"
#include "core/util/rounding.hpp"

namespace zek {

CelKey celKey(const std::string& layerId, const std::string& frameId) {
  return layerId + ":" + frameId;
}

IndexBuffer blankBuffer(int width, int height) {
  const std::size_t n = width > 0 && height > 0
                            ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                            : 0;
  return std::make_shared<Bytes>(n, 0);
}

GridSize terrainGridSize(int width, int height, double tile) {
  if (!isIntegral(tile) || tile < 1) return {};
  return {static_cast<int>(std::ceil(width / tile)), static_cast<int>(std::ceil(height / tile))};
}

std::size_t celLengthFor(const Document& doc, const std::string& layerId) {
  const Layer* layer = findLayer(doc, layerId);
  int w = doc.width, h = doc.height;
  if (layer && isTerrain(*layer) && layer->terrain) {
    const GridSize g = terrainGridSize(doc.width, doc.height, layer->terrain->tile);
    w = g.cols, h = g.rows;
  }
  return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
}

Cel makeCel(const std::string& layerId, const std::string& frameId, IndexBuffer buffer) {
  return Cel{layerId, frameId, newId("image"), std::move(buffer)};
}

namespace {

// The cel key written into a buffer kept per thread, so that a lookup allocates nothing: the
// flatten and the views look up a cel of every layer.
const CelKey& lookupKey(const std::string& layerId, const std::string& frameId) {
  thread_local CelKey key;
  key.assign(layerId).append(1, ':').append(frameId);
  return key;
}

}  // namespace

Cel* getCel(Document& doc, const std::string& layerId, const std::string& frameId) {
  return doc.cels.get(lookupKey(layerId, frameId));
}

const Cel* getCel(const Document& doc, const std::string& layerId, const std::string& frameId) {
  return doc.cels.get(lookupKey(layerId, frameId));
}

Cel& ensureCel(Document& doc, const std::string& layerId, const std::string& frameId) {
  const CelKey key = celKey(layerId, frameId);
  if (Cel* cel = doc.cels.get(key)) return *cel;
  auto buffer = std::make_shared<Bytes>(celLengthFor(doc, layerId), 0);
  return doc.cels.set(key, makeCel(layerId, frameId, std::move(buffer)));
}

std::vector<EntityId> linkedFrameIds(const Document& doc, const std::string& layerId,
                                     const std::string& frameId) {
  const Cel* cel = getCel(doc, layerId, frameId);
  if (!cel) return {frameId};
  std::vector<EntityId> out;
  for (const Frame& f : doc.frames) {
    const Cel* other = getCel(doc, layerId, f.id);
    if (other && other->imageId == cel->imageId) out.push_back(f.id);
  }
  return out;
}

}  // namespace zek
