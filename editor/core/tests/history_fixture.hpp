#pragma once
// A small document with readable ids for the history tests: layers L1, L2 and frames A–D, one
// 2 × 2 cel per layer and frame, each with its own image.
#include <memory>
#include <string>
#include <vector>

#include "core/model/cels.hpp"
#include "core/model/document.hpp"

namespace zek::testing {

inline Document historyDoc() {
  Document doc;
  doc.width = 2;
  doc.height = 2;
  for (const char* id : {"L1", "L2"}) doc.layers.push_back(Layer{.id = id, .name = id});
  for (const char* id : {"A", "B", "C", "D"}) doc.frames.push_back(Frame{.id = id});
  for (const auto& l : doc.layers) {
    for (const auto& f : doc.frames) {
      doc.cels.set(celKey(l.id, f.id),
                   Cel{l.id, f.id, "img-" + l.id + f.id, std::make_shared<Bytes>(4, 0)});
    }
  }
  return doc;
}

inline std::string frameOrder(const Document& doc) {
  std::string out;
  for (const auto& f : doc.frames) out += f.id;
  return out;
}

inline std::string layerOrder(const Document& doc) {
  std::string out;
  for (const auto& l : doc.layers) out += (out.empty() ? "" : " ") + l.id;
  return out;
}

inline std::vector<std::string> celKeys(const Document& doc) {
  std::vector<std::string> out;
  for (const auto& [key, cel] : doc.cels) out.push_back(key);
  return out;
}

inline Bytes& pixelsOf(Document& doc, const std::string& layer, const std::string& frame) {
  return *getCel(doc, layer, frame)->pixels;
}

}  // namespace zek::testing
