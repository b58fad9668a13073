#pragma once
// Small documents for the compositing tests: one frame "F", layers given bottom first with
// their pixels as text, one character per pixel ('.' or '0' is 0, '1'–'9' the index).
#include <memory>
#include <string>
#include <vector>

#include "core/model/cels.hpp"
#include "core/model/document.hpp"

namespace zek::testing {

struct LayerSpec {
  std::string id;
  std::string pixels;  // empty = no cel
  std::string parent = "";
  bool clipped = false;
  bool visible = true;
  LayerKind kind = LayerKind::Image;
  double opacity = 1;
};

inline Bytes pixelsFromText(const std::string& text) {
  Bytes out;
  for (char c : text) out.push_back(c >= '1' && c <= '9' ? c - '0' : 0);
  return out;
}

inline std::string pixelsToText(const Bytes& px) {
  std::string out;
  for (auto v : px) out += v == 0 ? '.' : static_cast<char>(v < 10 ? '0' + v : '#');
  return out;
}

inline Document compositeDoc(int width, int height, std::vector<ColorValue> colors,
                             const std::vector<LayerSpec>& layers) {
  Document doc;
  doc.width = width;
  doc.height = height;
  doc.palette.colors = std::move(colors);
  doc.frames.push_back(Frame{.id = "F"});
  for (const LayerSpec& s : layers) {
    Layer l{.id = s.id, .name = s.id, .visible = s.visible, .opacity = s.opacity, .kind = s.kind};
    if (!s.parent.empty()) l.parentId = s.parent;
    l.clipped = s.clipped;
    doc.layers.push_back(l);
    if (!s.pixels.empty()) {
      doc.cels.set(celKey(s.id, "F"), Cel{s.id, "F", "img-" + s.id,
                                          std::make_shared<Bytes>(pixelsFromText(s.pixels))});
    }
  }
  return doc;
}

}  // namespace zek::testing
