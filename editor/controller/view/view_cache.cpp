#include "controller/view/view_cache.hpp"

namespace zek {

ViewCache emptyViewCache() {
  ViewCache cache;
  cache.paletteHex = std::make_shared<const std::vector<std::string>>();
  cache.canvasSize = std::make_shared<const CanvasSize>();
  cache.composites = std::make_shared<CompositeStore>();
  return cache;
}

const std::shared_ptr<const Bytes>& CompositeStore::emptyComposite() {
  if (!empty) empty = std::make_shared<const Bytes>(emptyBytes, 0);
  return empty;
}

}  // namespace zek
