#pragma once
// A small layer tree for layer and terrain op tests: image layers A and B, group G holding
// image layer C, bottom to top; frames F1 and F2; palette [transparent, red, green, blue,
// translucent red]. A and C hold a few pixels in both frames (C's two frames linked).
#include <memory>
#include <string>

#include "core/color/color_value.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/model/layer_tree.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "formats/zek/document_file.hpp"
#include "ops/apply_op.hpp"

namespace zek::test {

inline Document layerTreeDoc() {
  Document doc;
  doc.width = 8;
  doc.height = 8;
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0), packColor(0, 0, 255),
                        packColor(255, 0, 0, 128)};
  doc.layers = {Layer{.id = "A", .name = "Ink"}, Layer{.id = "B", .name = "Paper"},
                Layer{.id = "G", .name = "Folder", .kind = LayerKind::Group},
                Layer{.id = "C", .name = "Inside", .parentId = "G"}};
  doc.frames = {Frame{"F1", 100}, Frame{"F2", 100}};
  auto pixels = [](int index, int value) {
    auto b = blankBuffer(8, 8);
    (*b)[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
    return b;
  };
  doc.cels.set("A:F1", Cel{"A", "F1", "iA1", pixels(0, 1)});
  doc.cels.set("A:F2", Cel{"A", "F2", "iA2", pixels(1, 2)});
  auto shared = pixels(9, 3);
  doc.cels.set("C:F1", Cel{"C", "F1", "iC", shared});
  doc.cels.set("C:F2", Cel{"C", "F2", "iC", shared});
  return doc;
}

// The list order as "id" or "id/parent" words.
inline std::string treeOf(const Document& doc) {
  std::string out;
  for (const Layer& l : doc.layers) {
    out += (out.empty() ? "" : " ") + l.id + (l.parentId ? "/" + *l.parentId : "");
  }
  return out;
}

inline std::string fileText(const Document& doc) {
  return documentFileText(writeDocumentFile(doc));
}

inline const Layer* layerNamed(const Document& doc, const std::string& name) {
  for (const Layer& l : doc.layers) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

inline int pixelAt(const Document& doc, const std::string& layer, const std::string& frame, int i) {
  const Cel* cel = getCel(doc, layer, frame);
  return cel ? (*cel->pixels)[static_cast<std::size_t>(i)] : -1;
}

struct LayerEditor {
  explicit LayerEditor(Document doc = layerTreeDoc())
      : editor(std::make_unique<DocumentEditor>(std::move(doc))) {}
  Document& doc() { return editor->doc(); }
  OpResult run(const char* op) { return applyOp(*editor, Json::parse(op)); }
  OpResult run(const Json& op) { return applyOp(*editor, op); }
  std::unique_ptr<DocumentEditor> editor;
};

}  // namespace zek::test
