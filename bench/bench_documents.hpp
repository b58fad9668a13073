#pragma once
// Documents shared by several benchmarks.
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/ids.hpp"

namespace zek::bench {

// A 200 x 200 document with 32 blank layers x 16 frames, every fourth cel linked to its
// neighbour in the frame before.
inline Document linkedLayersDocument() {
  SeededIdSource ids(7);
  ScopedIdSource scope(ids);
  Document doc = newDocument(200, 200);
  doc.cels.clear();
  doc.layers.clear();
  doc.frames.clear();
  for (int l = 0; l < 32; ++l) {
    Layer layer;
    layer.id = newId("layer");
    layer.name = "Layer " + std::to_string(l + 1);
    doc.layers.push_back(layer);
  }
  for (int f = 0; f < 16; ++f) doc.frames.push_back({newId("frame"), 100});
  for (const Layer& layer : doc.layers)
    for (std::size_t f = 0; f < doc.frames.size(); ++f) {
      const auto& frame = doc.frames[f];
      if (f % 4 == 1) {
        const Cel& prev = *getCel(doc, layer.id, doc.frames[f - 1].id);
        doc.cels.set(celKey(layer.id, frame.id),
                     Cel{layer.id, frame.id, prev.imageId, prev.pixels});
      } else {
        ensureCel(doc, layer.id, frame.id);
      }
    }
  return doc;
}

}  // namespace zek::bench
