#pragma once
// Documents shared by several benchmarks.
#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/ids.hpp"

namespace zek::bench {

// A size × size picture of index 0 with a grid of one-pixel walls of index 1 every 16 pixels
// that leave a gap in each, so that a contiguous flood from a corner winds through every cell.
inline Bytes wallGrid(int size) {
  Bytes buffer(static_cast<std::size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool wall = (x % 16 == 15 && y % 16 != 7) || (y % 16 == 15 && x % 16 != 7);
      if (wall) buffer[static_cast<std::size_t>(y) * size + x] = 1;
    }
  }
  return buffer;
}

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

// A side × side document of one frame with `layers` image layers bottom first, each covered
// by a diagonal pattern of 15 colours (a fifth of them translucent) with a gap in every 23.
inline Document patternedLayersDocument(int side, int layers) {
  SeededIdSource ids(11);
  ScopedIdSource scope(ids);
  Document doc = newDocument(side, side);
  doc.layers.clear();
  doc.cels.clear();
  doc.palette.colors = {0};
  for (int i = 1; i < 16; ++i)
    doc.palette.colors.push_back(packColor(i * 16, 255 - i * 12, i * 5, i % 5 == 0 ? 160 : 255));
  const EntityId frame = doc.frames[0].id;
  for (int l = 0; l < layers; ++l) {
    Layer layer;
    layer.id = newId("layer");
    layer.name = "Layer " + std::to_string(l + 1);
    doc.layers.push_back(layer);
    Bytes& px = *ensureCel(doc, layer.id, frame).pixels;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const int v = (x * (l + 3) + y * (2 * l + 1)) % 23;
        px[static_cast<std::size_t>(y) * side + x] = static_cast<std::uint8_t>(v < 15 ? v + 1 : 0);
      }
  }
  return doc;
}

}  // namespace zek::bench
