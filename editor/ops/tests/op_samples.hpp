#pragma once
// One sample call per op for the whole-table test, kept per group (op_samples_<group>.cpp).
// Samples run on sampleDocument(): 8 × 8, palette [transparent, red, green, blue], image
// layers "L1" and "L2" (bottom to top), frames "F1" and "F2", every cel holding a few pixels.
#include <vector>

#include "core/color/color_value.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"

namespace zek::test {

// In `op` and `failing`, a text "$<n>.<member>" stands for that member of the result of setup
// op n (the id of something a setup op made).
struct OpSample {
  const char* setup;    // JSON list of ops run (and recorded) before the sample, or "[]"
  const char* op;       // the op under test; it must succeed and change the document
  const char* failing;  // an op that must fail and leave document and revision alone, or null
};

inline Document sampleDocument() {
  Document doc = newDocument(8, 8);
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0), packColor(0, 0, 255)};
  Layer second = doc.layers[0];
  doc.layers[0].id = "L1";
  second.id = "L2";
  second.name = "Layer 2";
  doc.layers.push_back(second);
  doc.frames[0].id = "F1";
  Frame f2 = doc.frames[0];
  f2.id = "F2";
  doc.frames.push_back(f2);
  doc.cels = CelMap();
  int seed = 1;
  for (const auto& layer : doc.layers) {
    for (const auto& frame : doc.frames) {
      IndexBuffer pixels = blankBuffer(8, 8);
      for (int i = 0; i < 64; i += 5 + seed)
        (*pixels)[static_cast<std::size_t>(i)] = 1 + (i + seed) % 3;
      Cel cel = makeCel(layer.id, frame.id, pixels);
      doc.cels.set(celKey(layer.id, frame.id), std::move(cel));
      ++seed;
    }
  }
  return doc;
}

std::vector<OpSample> pixelOpSamples();
std::vector<OpSample> deformerOpSamples();
std::vector<OpSample> layerOpSamples();
std::vector<OpSample> terrainOpSamples();
std::vector<OpSample> frameOpSamples();
std::vector<OpSample> paletteOpSamples();
std::vector<OpSample> sliceOpSamples();
std::vector<OpSample> documentOpSamples();

}  // namespace zek::test
