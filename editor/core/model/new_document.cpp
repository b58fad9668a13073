#include "core/model/new_document.hpp"

#include <unordered_map>

#include "core/model/cels.hpp"
#include "core/util/ids.hpp"

namespace zek {

Document newDocument(int width, int height) {
  Document doc;
  doc.width = width;
  doc.height = height;
  doc.palette = emptyPalette();
  Layer layer;
  layer.id = newId("layer");
  layer.name = "Layer 1";
  doc.layers.push_back(layer);
  doc.frames.push_back(Frame{newId("frame"), 100});
  ensureCel(doc, doc.layers[0].id, doc.frames[0].id);
  return doc;
}

Document cloneDocument(const Document& doc) {
  // Records are values: a plain copy copies them. Only the buffers need care.
  Document out = doc;
  std::unordered_map<std::string, IndexBuffer> copies;
  for (auto& [key, cel] : out.cels) {
    auto it = copies.find(cel.imageId);
    if (it == copies.end())
      it = copies
               .emplace(cel.imageId, cel.pixels ? std::make_shared<Bytes>(*cel.pixels)
                                                : std::make_shared<Bytes>())
               .first;
    cel.pixels = it->second;
  }
  return out;
}

}  // namespace zek
