#pragma once
// A small editor for op tests: an 8 × 8 document with one layer, one frame and the palette
// [transparent, red, green, blue].
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/color/color_value.hpp"
#include "core/history/document_editor.hpp"
#include "core/model/cels.hpp"
#include "core/model/new_document.hpp"
#include "core/util/json.hpp"
#include "ops/apply_op.hpp"

namespace zek::test {

inline Document smallDocument(int width = 8, int height = 8) {
  Document doc = newDocument(width, height);
  doc.palette.colors = {0, packColor(255, 0, 0), packColor(0, 255, 0), packColor(0, 0, 255)};
  return doc;
}

struct OpFixture {
  explicit OpFixture(int width = 8, int height = 8)
      : editor(std::make_unique<DocumentEditor>(smallDocument(width, height))) {}
  Document& doc() { return editor->doc(); }
  const std::string& layer() { return doc().layers[0].id; }
  const std::string& frame() { return doc().frames[0].id; }
  // The op with layerId set to the first layer.
  OpResult run(Json op) {
    if (!op.contains("layerId") && findOpSpec(op.value("op", std::string())) &&
        findOpSpec(op["op"].get<std::string>())->group == OpGroup::Pixel) {
      op["layerId"] = layer();
    }
    return applyOp(*editor, op);
  }
  Bytes& pixels() { return *ensureCel(doc(), layer(), frame()).pixels; }
  int at(int x, int y) { return pixels()[static_cast<std::size_t>(y * doc().width + x)]; }
  // Rows of the cel as text, one digit per pixel.
  std::string rows() {
    std::string out;
    for (int y = 0; y < doc().height; ++y) {
      for (int x = 0; x < doc().width; ++x) out += static_cast<char>('0' + at(x, y));
      out += '\n';
    }
    return out;
  }
  std::unique_ptr<DocumentEditor> editor;
};

// An op's arguments as the tests write them: JSON text, keys kept in order.
inline Json parse(const char* text) {
  return Json::parse(text);
}

// A text "$<n>.<member>" in `value` stands for that member of results[n] (an id an op made).
inline Json withResults(Json value, const std::vector<OpResult>& results) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const auto dot = text.find('.');
    if (text.size() > 1 && text[0] == '$' && dot != std::string::npos) {
      return results.at(std::stoul(text.substr(1, dot - 1))).at(text.substr(dot + 1));
    }
  }
  if (value.is_structured()) {
    for (auto& member : value) member = withResults(member, results);
  }
  return value;
}

// Runs the ops (JSON list text; "$<n>.<member>" as in withResults), of which the last `later`
// must change the document in place after the recorded step before them; then undoes and
// redoes that step and answers what `look` sees after each.
inline std::pair<std::string, std::string> undoRedoAfterInPlace(
    DocumentEditor& editor, const char* ops, std::size_t later,
    const std::function<std::string(const Document&)>& look) {
  const auto list = Json::parse(ops);
  std::vector<OpResult> results;
  std::size_t depth = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + later == list.size()) depth = editor.undoDepth();
    results.push_back(applyOp(editor, withResults(list[i], results)));
    if (!opOk(results.back())) {
      ADD_FAILURE() << list[i].dump() << " " << results.back().dump();
      return {};
    }
  }
  EXPECT_EQ(editor.undoDepth(), depth) << "the later ops must change the document in place";
  EXPECT_TRUE(editor.undo());
  std::string afterUndo = look(editor.doc());
  EXPECT_TRUE(editor.redo());
  return {std::move(afterUndo), look(editor.doc())};
}

}  // namespace zek::test
